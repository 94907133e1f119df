// Records made while memory runs out, and inputs read ahead on workers
// then, fail with std::bad_alloc, which the program reports; nothing on the
// way ends the program. Each allocation in turn is made to fail, in a child
// process, so that an end of the program shows as its status.

#include "tests/support/TempDir.h"
#include "tools/varnolt-translate/MailReader.h"
#include "tools/varnolt-translate/ReadAhead.h"
#include "tools/varnolt-translate/RecordWriter.h"
#include "tools/varnolt-translate/Submission.h"
#include "tools/varnolt-translate/SubmissionRecord.h"
#include "tools/varnolt-translate/TextDecoder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The allocations left on a thread before one fails; negative: none
// fails. Each thread counts its own, so that which one fails does not
// depend on how the threads run; a new thread starts from
// `newThreadAllocations`.
std::atomic<long> newThreadAllocations{-1};
thread_local long allocationsLeft = newThreadAllocations.load();

} // namespace

// The sanitizers' runtimes bring their own operator new.
#if defined(VARNOLT_SANITIZED) || defined(VARNOLT_SANITIZED_THREAD)
#define VARNOLT_OWN_NEW 0
#else
#define VARNOLT_OWN_NEW 1
void *operator new(std::size_t size)
{
    if (allocationsLeft >= 0 && allocationsLeft-- == 0)
        throw std::bad_alloc();
    if (void *p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void *operator new[](std::size_t size) { return operator new(size); }
// Not inlined: GCC would take the free of what a replaced operator new
// gave for a mismatch.
[[gnu::noinline]] void operator delete(void *p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void *p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void *p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void *p, std::size_t) noexcept { std::free(p); }
#endif

namespace {

void ExpectNormalEnd(pid_t child)
{
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Runs `attempt` in a child process with each allocation in turn made to
// fail, until it gets through with none failing. `attempt(fail)` makes the
// allocation numbered `fail` fail and says whether something failed; a
// std::bad_alloc out of it counts as failed. Anything else thrown, or an end
// of the child by a signal, fails the test.
void ExpectOnlyBadAlloc(const std::function<bool(long)> &attempt)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        for (long fail = 0; fail < 100000; ++fail) { // past that it would never get through
            bool failed = false;
            try {
                failed = attempt(fail);
            } catch (const std::bad_alloc &) {
                failed = true;
            } catch (...) {
                _exit(3);
            }
            allocationsLeft = -1;
            newThreadAllocations.store(-1);
            if (!failed)
                _exit(0);
        }
        _exit(4);
    }
    ExpectNormalEnd(child);
}

struct WriterCase {
    const char *name;
    RecordFormat format;
    MailColumns mail;
    std::optional<std::vector<std::string>> columns;
};

void PrintTo(const WriterCase &c, std::ostream *out) { *out << c.name; }

class RecordsOutOfMemory : public testing::TestWithParam<WriterCase> { };

TEST_P(RecordsOutOfMemory, FailWithBadAllocOnly)
{
    if (!VARNOLT_OWN_NEW)
        GTEST_SKIP() << "the sanitizers' runtimes bring their own operator new";
    const WriterCase &c = GetParam();
    const MailHeaders mail{"2026-01-02T03:04:05Z", "A <a@x>", "Form", "1@x"};
    const std::string inputs[] = {"a=1&b=x%20y&a=2&c=%22q%22&a=3&d=%C3%A9,%0A", "no form data"};
    ExpectOnlyBadAlloc([&](long fail) {
        const auto decoder = TextDecoder::Open("ISO-8859-1");
        auto writer = MakeRecordWriter(c.format, c.mail, c.columns);
        Submission room;
        std::string out;
        allocationsLeft = fail;
        for (const std::string &input : inputs)
            writer->AddPrepared(PrepareSubmission(input, "in.att", c.mail == MailColumns::With ? &mail : nullptr,
                                                  *decoder, *writer, room)
                                    .record,
                                out);
        writer->FinishInto(out);
        return false;
    });
}

const WriterCase WriterCases[] = {
    {"Json", RecordFormat::Json, MailColumns::Without, std::nullopt},
    {"JsonOfMail", RecordFormat::Json, MailColumns::With, std::nullopt},
    {"CsvHeldToTheEnd", RecordFormat::Csv, MailColumns::Without, std::nullopt},
    {"TsvOfMail", RecordFormat::Tsv, MailColumns::With, std::nullopt},
    {"CsvOfFixedColumns", RecordFormat::Csv, MailColumns::Without, std::vector<std::string>{"a", "d"}},
};

INSTANTIATE_TEST_SUITE_P(VarnoltTranslateFormat, RecordsOutOfMemory, testing::ValuesIn(WriterCases),
                         [](const testing::TestParamInfo<WriterCase> &info) { return info.param.name; });

// Memory runs out on the thread that starts the workers, or on the
// workers.
class ReadAheadOutOfMemory : public testing::TestWithParam<bool> { };

TEST_P(ReadAheadOutOfMemory, FailsWithBadAllocOnly)
{
    if (!VARNOLT_OWN_NEW)
        GTEST_SKIP() << "the sanitizers' runtimes bring their own operator new";
    const bool onWorkers = GetParam();
    testsupport::TempDir dir;
    std::vector<Input> inputs;
    for (int i = 0; i < 6; ++i) {
        const std::string name = "in" + std::to_string(i) + ".att";
        dir.write(name, "a=" + std::to_string(i) + "&b=x%20y&a=" + std::string(std::size_t(1000 * i), 'x'));
        inputs.push_back({name, (dir / name).string()});
    }
    const auto writer = MakeRecordWriter(RecordFormat::Json, MailColumns::Without, std::nullopt);
    ExpectOnlyBadAlloc([&](long fail) {
        if (onWorkers)
            newThreadAllocations.store(fail);
        else
            allocationsLeft = fail;
        bool failed = false;
        ReadAhead ahead(inputs, *writer, "UTF-8", 4);
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            try {
                failed |= ahead.Next().kind != AheadOutcome::Prepared;
            } catch (const std::bad_alloc &) {
                failed = true;
            }
        }
        return failed;
    });
}

INSTANTIATE_TEST_SUITE_P(VarnoltTranslateFormat, ReadAheadOutOfMemory, testing::Bool(),
                         [](const testing::TestParamInfo<bool> &info) {
                             return info.param ? "OnTheWorkers" : "OnTheReader";
                         });

} // namespace
