/*
 * Reads mail from a descriptor with GMime and hands each message to a callback as its headers and
 * at most one submission. ReadMail has OpenStream set up the input and tell an mbox folder from a
 * single message, then parses one message at a time. Read copies out what is wanted before the
 * parsed message is released. Failures come back as text, nullopt meaning none.
 */
#include "tools/varnolt-translate/MailReader.h"

#include "tools/varnolt-translate/ReadInput.h"

#include <gmime/gmime.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Drops one reference, so wrap only objects this code owns. Parts, address lists and dates got
// from a message are borrowed and stay bare pointers.
template <typename T> struct Unref {
    void operator()(T *object) const { g_object_unref(object); }
};
template <typename T> using Ref = std::unique_ptr<T, Unref<T>>;

// GMime must be initialised before its other calls; the local static does it once however often
// ReadMail runs.
void InitOnce()
{
    static const bool done = [] {
        g_mime_init();
        return true;
    }();
    (void)done;
}

// Both point into the parsed message and are valid only while it lives.
struct Found {
    GMimeObject *form = nullptr;
    GMimeObject *text = nullptr;
};

// Called by the multipart walk, and directly for a body of a single part. The first part of each
// kind wins: of text, form, form it keeps the text and the first form.
void NotePart(GMimeObject *, GMimeObject *part, gpointer data)
{
    auto *found = static_cast<Found *>(data);
    if (!GMIME_IS_PART(part))
        return;
    GMimeContentType *type = g_mime_object_get_content_type(part);
    if (!found->form && g_mime_content_type_is_type(type, "application", "x-www-form-urlencoded"))
        found->form = part;
    else if (!found->text && g_mime_content_type_is_type(type, "text", "plain"))
        found->text = part;
}

// Gives the content with its transfer encoding undone and the line breaks at its end cut:
// "a=b\r\n\r\n" becomes "a=b", while breaks further inside stay.
std::string PartBytes(GMimeObject *object)
{
    GMimeDataWrapper *content = g_mime_part_get_content(GMIME_PART(object));
    if (!content)
        return {};
    Ref<GMimeStream> stream(g_mime_stream_mem_new());
    g_mime_data_wrapper_write_to_stream(content, stream.get());
    // The array belongs to the stream, so its bytes are copied before the stream goes.
    GByteArray *array = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream.get()));
    std::string bytes(reinterpret_cast<const char *>(array->data), array->len);
    while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r'))
        bytes.pop_back();
    return bytes;
}

// GMime gives null for an absent header, which std::string must not be built from.
std::string Text(const char *text) { return text ? std::string(text) : std::string(); }

MailHeaders Headers(GMimeMessage *message)
{
    MailHeaders headers;
    // A date GMime can parse is written like 2024-03-05T09:07:00+01:00, in its own offset;
    // otherwise the raw header is kept.
    if (GDateTime *date = g_mime_message_get_date(message)) {
        gchar *iso = g_date_time_format(date, "%Y-%m-%dT%H:%M:%S%:z");
        headers.date = Text(iso);
        g_free(iso);
    } else {
        headers.date = Text(g_mime_object_get_header(GMIME_OBJECT(message), "Date"));
    }
    if (InternetAddressList *from = g_mime_message_get_from(message)) {
        gchar *text = internet_address_list_to_string(from, nullptr, FALSE);
        headers.from = Text(text);
        g_free(text);
    }
    headers.subject = Text(g_mime_message_get_subject(message));
    headers.messageId = Text(g_mime_message_get_message_id(message));
    return headers;
}

MailMessage Read(GMimeMessage *message, std::size_t position)
{
    MailMessage mail;
    mail.position = position;
    mail.headers = Headers(message);
    Found found;
    if (GMimeObject *body = g_mime_message_get_mime_part(message)) {
        // The walk also enters nested multiparts, so a form deep inside is found.
        if (GMIME_IS_MULTIPART(body))
            g_mime_multipart_foreach(GMIME_MULTIPART(body), NotePart, &found);
        else
            NotePart(nullptr, body, &found);
    }
    // An empty part, as in a message without a body, carries nothing.
    if (GMimeObject *part = found.form ? found.form : found.text) {
        std::string bytes = PartBytes(part);
        // Left unset, the submission and charset tell the callback that the message has none.
        if (!bytes.empty()) {
            mail.submission = std::move(bytes);
            mail.charset = Text(g_mime_object_get_content_type_parameter(part, "charset"));
        }
    }
    return mail;
}

// Standard input and other pipes cannot be read again, so they are taken
// whole; files are read in place.
std::optional<std::string> OpenStream(int fd, Ref<GMimeStream> &stream, bool &mbox)
{
    struct stat info { };
    char start[5] = {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        const off_t at = lseek(fd, 0, SEEK_CUR);
        // pread leaves the file offset alone, so the parser still sees these five bytes.
        const ssize_t got = pread(fd, start, sizeof start, at < 0 ? 0 : at);
        if (got < 0)
            return std::string(std::strerror(errno));
        mbox = got == 5 && std::memcmp(start, "From ", 5) == 0;
        GMimeStream *fs = g_mime_stream_fs_new(fd);
        // The descriptor stays the caller's; as owner, the stream would close it.
        g_mime_stream_fs_set_owner(GMIME_STREAM_FS(fs), FALSE);
        stream.reset(fs);
        return std::nullopt;
    }
    const InputText input = ReadInput(fd, std::numeric_limits<std::size_t>::max());
    if (input.error != 0)
        return std::string(std::strerror(input.error));
    const std::string &bytes = input.bytes;
    // A GByteArray counts in guint, so the cast below would cut a larger size.
    if (bytes.size() > G_MAXUINT)
        return std::string("too large to take from a pipe; name the file instead");
    mbox = std::string_view(bytes).substr(0, 5) == "From ";
    GByteArray *array = g_byte_array_new();
    g_byte_array_append(array, reinterpret_cast<const guint8 *>(bytes.data()), guint(bytes.size()));
    stream.reset(g_mime_stream_mem_new_with_byte_array(array));
    return std::nullopt;
}

} // namespace

// Calls `each` in message order until it returns false, which is not an error. An error can follow
// messages already delivered.
std::optional<std::string> ReadMail(int fd, const std::function<bool(const MailMessage &)> &each)
{
    InitOnce();
    Ref<GMimeStream> stream;
    bool mbox = false;
    if (std::optional<std::string> error = OpenStream(fd, stream, mbox))
        return error;

    Ref<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    g_mime_parser_set_format(parser.get(), mbox ? GMIME_FORMAT_MBOX : GMIME_FORMAT_MESSAGE);
    std::size_t position = 0;
    while (!g_mime_parser_eos(parser.get())) {
        Ref<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), nullptr));
        if (!message) {
            if (position == 0)
                return std::string(mbox ? "not an mbox folder" : "not a mail message");
            return "message " + std::to_string(position + 1) + " cannot be read";
        }
        // Positions count from 1, and the increment also records that a message was found.
        if (!each(Read(message.get(), ++position)))
            break;
        if (!mbox)
            break;
    }
    // Reached when the input ends before a first message, as an empty file does.
    if (position == 0)
        return std::string("no mail message in it");
    return std::nullopt;
}
