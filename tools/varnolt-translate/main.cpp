// varnolt-translate: the editor's form-data translation for files and pipes,
// and form submissions as records, from files or from mail.

#include "tools/varnolt-translate/FormFields.h"
#include "tools/varnolt-translate/HelpText.h"
#include "tools/varnolt-translate/MailReader.h"
#include "tools/varnolt-translate/NoticeLines.h"
#include "tools/varnolt-translate/Options.h"
#include "tools/varnolt-translate/ReadAhead.h"
#include "tools/varnolt-translate/ReadInput.h"
#include "tools/varnolt-translate/RecordWriter.h"
#include "tools/varnolt-translate/StreamTranslation.h"
#include "tools/varnolt-translate/Submission.h"
#include "tools/varnolt-translate/SubmissionRecord.h"
#include "tools/varnolt-translate/TextDecoder.h"
#include "platform/WriteAll.h"
#include "translate/CapacityNotices.h"
#include "translate/EditorCapacity.h"
#include "translate/OnePassTranslation.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

constexpr std::string_view Program = "varnolt-translate";

// When several apply, the lowest non-zero one is the program's.
enum Status {
    Success = 0,
    Failure = 1,
    TooMuchText = 2,
    Skipped = 3,
    Usage = 64
};

void Note(Status &status, Status now)
{
    if (status == Success || now < status)
        status = now;
}

void Complain(std::string_view message)
{
    std::string line(Program);
    line.append(": ").append(WithVisibleControls(message)).append("\n");
    std::fputs(line.c_str(), stderr);
}

void ComplainOfOutput(int error) { Complain(std::string("cannot write standard output: ") + std::strerror(error)); }

class Run {
public:
    explicit Run(const Options &options) : options_(options) { }

    Status Go();

private:
    bool Prepare();
    // Each returns false only when standard output failed, after which
    // nothing more can be delivered.
    bool One(const Input &input);
    bool Ahead(const Input &input, AheadOutcome outcome);
    bool Mail(const Input &input, int fd);
    bool Submit(std::string_view bytes, const std::string &name, const MailMessage *mail);
    bool Translate(std::string_view bytes, const std::string &name);
    bool Record(std::string_view bytes, const std::string &name, const MailMessage *mail);
    bool Take(PreparedSubmission prepared, const std::string &name);
    const TextDecoder &DecoderFor(const MailMessage *mail, const std::string &name);
    void TooMuch(const std::string &name);
    void CannotRead(const std::string &name, const std::string &reason);
    void CannotWrite(int error);
    void Say(const std::string &message);
    bool Deliver(std::string_view bytes);
    bool Deliver(std::span<const std::string_view> pieces);
    bool Flush();

    const Options &options_;
    Status status_ = Success;
    bool stdinAbandoned_ = false;
    std::unique_ptr<TextDecoder> decoder_;
    std::map<std::string, std::unique_ptr<TextDecoder>> declared_; // by charset name, null when unknown
    std::unique_ptr<RecordWriter> writer_;
    Submission room_;     // its strings' room kept from one submission to the next
    std::string pending_; // records not yet written
    bool outputFailed_ = false;
};

bool Run::Prepare()
{
    if (!options_.format)
        return true;
    decoder_ = TextDecoder::Open(options_.charset.value_or("UTF-8"));
    if (!decoder_) {
        Complain("unknown character set '" + *options_.charset + "'");
        status_ = Usage;
        return false;
    }
    writer_ =
        MakeRecordWriter(*options_.format, options_.kind == InputKind::Mail ? MailColumns::With : MailColumns::Without,
                         options_.columns);
    return true;
}

Status Run::Go()
{
    if (!Prepare())
        return status_;
    // Files are independent of each other: many are read and parsed at once.
    std::unique_ptr<ReadAhead> ahead;
    if (writer_ && options_.kind == InputKind::Text && options_.inputs.size() > 1)
        ahead = std::make_unique<ReadAhead>(options_.inputs, *writer_, options_.charset.value_or("UTF-8"),
                                            ReadAhead::Threads());
    for (const Input &input : options_.inputs) {
        bool more = true;
        try {
            more = ahead ? Ahead(input, ahead->Next()) : One(input);
        } catch (const std::bad_alloc &) {
            // An input too large to hold (an endless device) takes nothing
            // from the inputs before or after it.
            CannotRead(input.name, "out of memory");
        }
        if (!more || outputFailed_)
            return status_;
    }
    if (writer_ && Flush())
        writer_->Finish([&](std::span<const std::string_view> pieces) { return Deliver(pieces); });
    return status_;
}

bool Run::One(const Input &input)
{
    int fd = STDIN_FILENO;
    if (!input.standardInput) {
        fd = open(input.path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            CannotRead(input.name, std::strerror(errno));
            return true;
        }
    }
    struct Closer {
        int fd;
        ~Closer()
        {
            if (fd != STDIN_FILENO)
                close(fd);
        }
    } closer{fd};

    // A stream, and a mail folder, are written out while they are still
    // being read: from the file that standard output adds to, they would
    // take in their own output.
    const bool streamed = options_.kind == InputKind::Mail || (!writer_ && options_.limit == Limit::None);
    if (streamed && ReadsOwnOutput(fd, STDOUT_FILENO)) {
        CannotRead(input.name, "input file is output file");
        return true;
    }

    if (options_.kind == InputKind::Mail)
        return Mail(input, fd);

    if (!writer_ && options_.limit == Limit::None) {
        const StreamOutcome outcome = TranslateStream(fd, STDOUT_FILENO);
        if (outcome.readError != 0) {
            CannotRead(input.name, std::strerror(outcome.readError));
        }
        if (outcome.writeError != 0) {
            CannotWrite(outcome.writeError);
            return false;
        }
        return true;
    }

    // For the editor's translation a text longer than the capacity cannot
    // pass, so reading stops there. Standard input left unread then counts
    // as read, as it would have been.
    const bool editor = !writer_;
    InputText text;
    if (!(fd == STDIN_FILENO && stdinAbandoned_))
        text = ReadInput(fd, editor ? translate::EditorCapacity : std::numeric_limits<std::size_t>::max());
    if (fd == STDIN_FILENO && text.overflowed)
        stdinAbandoned_ = true;
    if (text.error != 0) {
        CannotRead(input.name, std::strerror(text.error));
        return true;
    }
    if (text.overflowed) {
        TooMuch(input.name);
        return true;
    }
    return Submit(text.bytes, input.name, nullptr);
}

bool Run::Ahead(const Input &input, AheadOutcome outcome)
{
    switch (outcome.kind) {
    case AheadOutcome::Prepared:
        return Take(std::move(outcome.prepared), input.name);
    case AheadOutcome::CannotRead:
        CannotRead(input.name, std::strerror(outcome.error));
        return true;
    case AheadOutcome::InTurn:
        break;
    }
    return One(input);
}

bool Run::Mail(const Input &input, int fd)
{
    const std::optional<std::string> error = ReadMail(fd, [&](const MailMessage &mail) {
        const std::string name = input.name + ":" + std::to_string(mail.position);
        if (!mail.submission) {
            const std::string id =
                mail.headers.messageId.empty() ? "no Message-ID" : "<" + mail.headers.messageId + ">";
            Say(input.name + ": message " + std::to_string(mail.position) + " (" + id
                + ") has no form submission; skipped");
            Note(status_, Skipped);
            return !outputFailed_;
        }
        return Submit(*mail.submission, name, &mail) && !outputFailed_;
    });
    if (error) {
        CannotRead(input.name, *error);
    }
    return !outputFailed_;
}

bool Run::Submit(std::string_view bytes, const std::string &name, const MailMessage *mail)
{
    if (writer_)
        return Record(bytes, name, mail);
    return Translate(bytes, name);
}

// The editor's capacity rule, then the one pass, which gives the bytes of
// the editor's 33 passes in a fraction of their time.
bool Run::Translate(std::string_view bytes, const std::string &name)
{
    if (options_.limit == Limit::Editor) {
        const auto delimiters =
            std::size_t(std::count_if(bytes.begin(), bytes.end(), [](char c) { return c == '&' || c == '='; }));
        if (translate::TranslationSize(bytes.size(), delimiters) > translate::EditorCapacity) {
            TooMuch(name);
            return true;
        }
    }
    return Deliver(translate::TranslateInOnePass(bytes));
}

// --charset wins; otherwise a mail part's own declared character set, when
// it says more than ASCII; otherwise UTF-8.
const TextDecoder &Run::DecoderFor(const MailMessage *mail, const std::string &name)
{
    if (options_.charset || !mail || mail->charset.empty())
        return *decoder_;
    std::string charset = mail->charset;
    for (char &c : charset)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (charset == "us-ascii" || charset == "ascii")
        return *decoder_;
    auto at = declared_.find(charset);
    if (at == declared_.end())
        at = declared_.emplace(charset, TextDecoder::Open(charset)).first;
    if (!at->second) {
        Say(name + ": unknown character set '" + mail->charset + "'; read as UTF-8");
        return *decoder_;
    }
    return *at->second;
}

bool Run::Record(std::string_view bytes, const std::string &name, const MailMessage *mail)
{
    const TextDecoder &decoder = DecoderFor(mail, name);
    return Take(PrepareSubmission(bytes, name, mail ? &mail->headers : nullptr, decoder, *writer_, room_), name);
}

bool Run::Take(PreparedSubmission prepared, const std::string &name)
{
    if (prepared.content == Content::NotFormData)
        Say(name + ": not form data (no '='); its text is kept in the text column");
    writer_->AddPrepared(std::move(prepared.record), pending_);
    if (pending_.size() < RecordWriter::FlushSize)
        return true;
    return Flush();
}

void Run::TooMuch(const std::string &name)
{
    for (const std::string &line : NoticeLines(translate::TranslationCapacityNotice.text))
        Say(name + ": " + line);
    Note(status_, TooMuchText);
}

void Run::CannotRead(const std::string &name, const std::string &reason)
{
    Say("cannot read " + name + ": " + reason);
    Note(status_, Failure);
}

// A message about an input comes after the records of the inputs before it,
// where standard output and standard error go to the same place.
void Run::Say(const std::string &message)
{
    if (!pending_.empty() && !outputFailed_)
        Flush();
    Complain(message);
}

void Run::CannotWrite(int error)
{
    outputFailed_ = true;
    ComplainOfOutput(error);
    Note(status_, Failure);
}

bool Run::Deliver(std::string_view bytes) { return Deliver(std::span(&bytes, 1)); }

bool Run::Deliver(std::span<const std::string_view> pieces)
{
    if (const int error = platform::WriteAll(STDOUT_FILENO, pieces); error != 0) {
        CannotWrite(error);
        return false;
    }
    return true;
}

bool Run::Flush()
{
    const bool done = Deliver(pending_);
    pending_.clear();
    return done;
}

} // namespace

int main(int argc, char **argv)
{
    // A closed pipe is reported as a write failure instead of ending the
    // program silently.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        const ParsedCommandLine parsed = ParseCommandLine(argc, argv);
        switch (parsed.action) {
        case ParsedCommandLine::Help:
            if (const int error = platform::WriteAll(STDOUT_FILENO, std::string(UsageLine).append(HelpText));
                error != 0) {
                ComplainOfOutput(error);
                return Failure;
            }
            return Success;
        case ParsedCommandLine::Wrong:
            Complain(parsed.problem);
            std::fputs(std::string(UsageLine).c_str(), stderr);
            return Usage;
        case ParsedCommandLine::Run:
            break;
        }
        return Run(parsed.options).Go();
    } catch (const std::bad_alloc &) {
        Complain("out of memory");
        return Failure;
    }
}
