// Reading ahead hands every input back in order whatever the bytes it may
// hold in flight, and ends without waiting when the run stops early.

#include "tests/support/TempDir.h"
#include "tools/varnolt-translate/ReadAhead.h"
#include "tools/varnolt-translate/RecordWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Files {
    testsupport::TempDir dir;
    std::vector<Input> inputs;
};

// Files of 64 KB and more, among names that are to be read in turn.
void Write(Files &files)
{
    // Of the 24 inputs, 5, 13 and 21 are missing and 6, 14 and 22 are directories, which leaves 18
    // to be prepared ahead. The values grow from 65,536 to 159,744 bytes, so the files do not all
    // take the same share of the room.
    for (int i = 0; i < 24; ++i) {
        std::string path = (files.dir / ("in" + std::to_string(i) + ".att")).string();
        if (i % 8 == 5)
            path = (files.dir / "missing.att").string();
        else if (i % 8 == 6)
            std::filesystem::create_directory(path);
        else
            files.dir.write("in" + std::to_string(i) + ".att",
                            "n=" + std::to_string(i) + "&v=" + std::string(std::size_t(65536 + 4096 * i), 'x'));
        files.inputs.push_back({path, path});
    }
}

struct AheadCase {
    const char *name;
    unsigned threads;
    std::size_t bytesInFlight;
};

void PrintTo(const AheadCase &c, std::ostream *out) { *out << c.name; }

class ReadAheadOrder : public testing::TestWithParam<AheadCase> { };

TEST_P(ReadAheadOrder, HandsEveryInputBackInOrder)
{
    Files files;
    Write(files);
    const auto writer = MakeRecordWriter(RecordFormat::Json, MailColumns::Without, std::nullopt);
    ReadAhead ahead(files.inputs, *writer, "UTF-8", GetParam().threads, GetParam().bytesInFlight);
    for (std::size_t i = 0; i < files.inputs.size(); ++i) {
        const AheadOutcome outcome = ahead.Next();
        if (i % 8 == 5 || i % 8 == 6) {
            EXPECT_EQ(outcome.kind, AheadOutcome::InTurn) << i;
            continue;
        }
        ASSERT_EQ(outcome.kind, AheadOutcome::Prepared) << i;
        // A search by rfind from position 0 tests only the start of the record. The quote after
        // the number keeps input 1 from matching the record of input 10. The path goes in as it
        // is, so it must hold nothing that JSON would escape.
        EXPECT_EQ(outcome.prepared.record.text.rfind("{\"source\":\"" + files.inputs[i].name + "\",\"fields\":{\"n\":\""
                                                         + std::to_string(i) + "\"",
                                                     0),
                  0u)
            << i;
    }
}

// A run that stops early, with workers waiting for room or for slots.
TEST_P(ReadAheadOrder, EndsWhenTheRunStopsEarly)
{
    Files files;
    Write(files);
    const auto writer = MakeRecordWriter(RecordFormat::Json, MailColumns::Without, std::nullopt);
    // Declared last and so destroyed first, while the writer and the files still exist. That
    // destruction, after a single Next, is what the test is about: a worker left waiting would
    // hang it.
    ReadAhead ahead(files.inputs, *writer, "UTF-8", GetParam().threads, GetParam().bytesInFlight);
    EXPECT_EQ(ahead.Next().kind, AheadOutcome::Prepared);
}

// A limit of 1000 bytes is less than any one readable file, so a file over the whole limit must
// still get through. In 200,000 bytes the first two files fit, with values of 65,536 and 69,632
// bytes, but not the third as well.
const AheadCase AheadCases[] = {
    {"RoomForAll", 4, ReadAhead::BytesInFlight},
    {"RoomForLessThanOneFile", 4, 1000},
    {"RoomForTwoFiles", 3, 200000},
    {"OneWorker", 1, 1000},
};

INSTANTIATE_TEST_SUITE_P(VarnoltTranslateFormat, ReadAheadOrder, testing::ValuesIn(AheadCases),
                         [](const testing::TestParamInfo<AheadCase> &info) { return info.param.name; });

} // namespace
