/*
 * Runs the translate program on small mail messages and mbox folders and compares its exit status,
 * its error text and its output. The constants hold messages that Folder joins into one mbox text;
 * a test writes that to a temporary directory, or feeds it to standard input, and starts the
 * program on it. JSON and CSV output is parsed before it is compared, while the default
 * translation is compared byte for byte. The expected statuses are 0 when each message gave a
 * submission, 3 when one was skipped, and 1 when an input could not be read, even if a message was
 * skipped too.
 */
#include "tests/support/RunTool.h"
#include "tests/support/TempDir.h"
#include "tests/tools/varnolt-translate/ReadBack.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// Mail files end their lines with LF, as mbox folders on Unix do.
std::string Message(const std::string &headers, const std::string &body) { return headers + "\n" + body; }

// With the transfer encoding undone, the body is
// name=Ren%C3%A9e&comment=Hello%2C+world%21%0D%0AThanks: =3D gives the equals signs and a = at a
// line's end joins it to the next. The line breaks left after Thanks must not reach the comment
// field.
const std::string QuotedPrintable = Message("From: =?UTF-8?Q?Ren=C3=A9e_M=C3=BCller?= <renee@example.com>\n"
                                            "Subject: =?UTF-8?B?Rm9ybXVsYXIgw6AgcmVtcGxpcg==?=\n"
                                            "Date: Thu, 13 Jun 2024 10:00:00 +0200\n"
                                            "Message-ID: <qp@example.com>\n"
                                            "MIME-Version: 1.0\n"
                                            "Content-Type: text/plain; charset=us-ascii\n"
                                            "Content-Transfer-Encoding: quoted-printable\n",
                                            "name=3DRen%C3%A9e&comment=3DHello%2C+wor=\nld%21%0D%0AThanks=\n\n\n");

// There is no Date header, so the record's date is expected to be empty. The field a comes twice,
// with b between, to show how each output format treats a repeated name.
const std::string Base64InMultipart = Message("From: b@example.com\n"
                                              "Subject: =?ISO-8859-1?Q?r=E9sultat?=\n"
                                              "Message-ID: <b64@example.com>\n"
                                              "MIME-Version: 1.0\n"
                                              "Content-Type: multipart/mixed; boundary=\"cut\"\n",
                                              "--cut\n"
                                              "Content-Type: text/plain\n\n"
                                              "The form is attached.\n"
                                              "--cut\n"
                                              "Content-Type: application/x-www-form-urlencoded\n"
                                              "Content-Transfer-Encoding: base64\n\n"
                                              "YT0xJmI9JTQxJTJGJmE9Mg==\n" // a=1&b=%41%2F&a=2
                                              "--cut--\n");

const std::string NoSubmission = Message("From: c@example.com\n"
                                         "Subject: a picture\n"
                                         "Message-ID: <picture@example.com>\n"
                                         "Content-Type: image/png\n"
                                         "Content-Transfer-Encoding: base64\n",
                                         "iVBORw0KGgo=\n");

// The first body line has From after x=, so it does not start a message; the second would, but for
// its >. That > is expected to stay in the field's value.
const std::string FromLinesInBody = Message("From: d@example.com\n"
                                            "Subject: from lines\n"
                                            "Message-ID: <from@example.com>\n",
                                            "x=From here on\n>From the start\nthe end\n");

// Each message gets a From line before it and an empty line after it. Bodies are not escaped here,
// so a message with a line starting with "From " must bring its own >.
std::string Folder(const std::vector<std::string> &messages)
{
    std::string mbox;
    for (const std::string &message : messages)
        mbox += "From sender@example.com Thu Jun 13 10:00:00 2024\n" + message + "\n";
    return mbox;
}

// The inputs are named relative to the temporary directory, so the expected messages and sources
// can hold bare file names. Standard input is empty.
testsupport::ToolRun Tool(const testsupport::TempDir &dir, const std::vector<std::string> &args)
{
    return testsupport::RunTool(VARNOLT_TRANSLATE_PROGRAM, args, {}, testsupport::Output::File, dir.path());
}

using readback::JsonLines;

// The 3 is the message's place in the folder, counted from 1, so a test that expects this text
// must put NoSubmission third in a folder named inbox.mbox.
const std::string Skipped =
    "varnolt-translate: inbox.mbox: message 3 (<picture@example.com>) has no form submission; skipped\n";

// Soft line breaks joined, base64 decoded, the form part chosen over the
// text before it, the mail's own trailing line breaks dropped, encoded
// words decoded; the message without a submission reported and skipped.
TEST(VarnoltTranslateMail, FolderAsJsonLines)
{
    testsupport::TempDir dir;
    dir.write("inbox.mbox", Folder({QuotedPrintable, Base64InMultipart, NoSubmission, FromLinesInBody}));
    const testsupport::ToolRun run = Tool(dir, {"--mail", "--format=json", "inbox.mbox"});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, Skipped);
    const std::vector<Json> lines = JsonLines(run.out);
    // Four messages give three records. The size is asserted, not just expected, because the lines
    // below index up to 2.
    ASSERT_EQ(lines.size(), 3u) << run.out;
    // Objects of ordered_json are equal only if their members come in the same order, so this
    // checks the order of the keys as well. The message ID is without its angle brackets here,
    // though error messages keep them.
    EXPECT_EQ(lines[0], Json::parse(R"({"source":"inbox.mbox:1",
        "mail":{"date":"2024-06-13T10:00:00+02:00","from":"Renée Müller <renee@example.com>",
                "subject":"Formular à remplir","message_id":"qp@example.com"},
        "fields":{"name":"Renée","comment":"Hello, world!\r\nThanks"}})"));
    // The repeated a becomes an array at the place of its first value, while b, given once, stays
    // a plain string.
    EXPECT_EQ(lines[1], Json::parse(R"({"source":"inbox.mbox:2",
        "mail":{"date":"","from":"b@example.com","subject":"résultat","message_id":"b64@example.com"},
        "fields":{"a":["1","2"],"b":"A/"}})"));
    // An escaped From line stays inside its message.
    EXPECT_EQ(lines[2]["fields"], Json::parse(R"({"x":"From here on\n>From the start\nthe end"})"));
    // The third record is numbered 4: a skipped message still counts, so a source points to the
    // message's real place in the folder.
    EXPECT_EQ(lines[2]["source"], "inbox.mbox:4");
}

// The editor's translation of each submission in turn.
TEST(VarnoltTranslateMail, DefaultTranslationOfEachMessage)
{
    testsupport::TempDir dir;
    dir.write("inbox.mbox", Folder({QuotedPrintable, Base64InMultipart, NoSubmission}));
    // A single message without a From line before it is accepted as an input just as a folder is.
    dir.write("one.eml", Base64InMultipart);
    const testsupport::ToolRun run = Tool(dir, {"--mail", "inbox.mbox", "one.eml"});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, Skipped);
    // Separators and the encoded CR LF alike come out as an empty line between texts. %C3%A9 stays
    // encoded here, unlike in the JSON record, where it is read as é.
    const std::string first = "name\r\n\r\nRen%C3%A9e\r\n\r\ncomment\r\n\r\nHello, world!\r\n\r\nThanks\r\n\r\n";
    // %2F is decoded but %41 is left as it is, and the two values of a stay where they were sent
    // instead of being gathered.
    const std::string second = "a\r\n\r\n1\r\n\r\nb\r\n\r\n%41/\r\n\r\na\r\n\r\n2\r\n\r\n";
    // The second text is expected twice, once from the folder's second message and once from
    // one.eml, with nothing added between inputs.
    EXPECT_EQ(run.out, first + second + second);

    const testsupport::ToolRun unlimited = Tool(dir, {"--mail", "--no-limit", "inbox.mbox", "one.eml"});
    EXPECT_EQ(unlimited.status, 3);
    EXPECT_EQ(unlimited.out, run.out);
}

// Mail columns in the table, read back by Python's csv module.
TEST(VarnoltTranslateMail, TableWithMailColumns)
{
    testsupport::TempDir dir;
    dir.write("one.eml", QuotedPrintable);
    const testsupport::ToolRun run = Tool(dir, {"--mail", "--format=csv", "one.eml"});
    EXPECT_EQ(run.status, 0);
    // The text column is empty because this message holds form fields. The comparison also shows
    // that a CR LF inside a value survives the quoting.
    EXPECT_EQ(Json(readback::CsvRows(run.out, "excel")),
              Json::parse(R"([["source","date","from","subject","message_id","text","name","comment"],
                  ["one.eml:1","2024-06-13T10:00:00+02:00","Renée Müller <renee@example.com>",
                   "Formular à remplir","qp@example.com","","Renée","Hello, world!\r\nThanks"]])"));
}

// A part's declared character set reads its fields unless --charset says
// otherwise; one iconv does not know is reported and read as UTF-8.
TEST(VarnoltTranslateMail, DeclaredCharset)
{
    testsupport::TempDir dir;
    const std::string latin =
        Message("Message-ID: <latin@x>\nContent-Type: text/plain; charset=ISO-8859-1\n", "a=Ren%E9e\n");
    // The bytes here are é in UTF-8, whereas %E9 above is é in ISO-8859-1, so both records must
    // end up with the same value.
    const std::string unknown =
        Message("Message-ID: <odd@x>\nContent-Type: text/plain; charset=x-no-such\n", "a=Ren%C3%A9e\n");
    dir.write("inbox.mbox", Folder({latin, unknown}));
    const testsupport::ToolRun run = Tool(dir, {"--mail", "--format=json", "inbox.mbox"});
    // An unknown character set is reported but does not change the status, since the message is
    // still translated.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "varnolt-translate: inbox.mbox:2: unknown character set 'x-no-such'; read as UTF-8\n");
    const std::vector<Json> lines = JsonLines(run.out);
    ASSERT_EQ(lines.size(), 2u);
    // The final e is written \x65 because a hex escape takes in every hex digit after it: \xA9e
    // would be read as one escape.
    EXPECT_EQ(lines[0]["fields"]["a"], "Ren\xC3\xA9\x65");
    EXPECT_EQ(lines[1]["fields"]["a"], "Ren\xC3\xA9\x65");

    const testsupport::ToolRun forced = Tool(dir, {"--mail", "--format=json", "--charset=UTF-8", "inbox.mbox"});
    // Read as UTF-8, the lone byte E9 before an e is invalid, so it becomes U+FFFD (EF BF BD) and
    // the e is kept. Using at(0) makes a missing record throw instead of reading past the end.
    EXPECT_EQ(JsonLines(forced.out).at(0)["fields"]["a"], "Ren\xEF\xBF\xBD\x65");
}

// Bad input: a clear message, no crash, what can be read still read.
TEST(VarnoltTranslateMail, BadInput)
{
    testsupport::TempDir dir;
    // The second message stops in the middle of a header, with no empty line or body after it; the
    // complete one before it must still give its record.
    dir.write("truncated.mbox", Folder({QuotedPrintable}) + "From x@y Thu Jun 13 10:00:00 2024\nSubject: cut sh");
    dir.write("headers-only.eml", "Message-ID: <bare@x>\nSubject: nothing\n");
    // YT0x decodes to a=1 and the characters after it are not base64. The test asks for one record
    // and status 0, and leaves the record's content unchecked.
    dir.write("broken-base64.eml", Message("Message-ID: <b@x>\nContent-Transfer-Encoding: base64\n", "YT0x*&%!!\n"));
    dir.write("not-mail.txt", "\x01\x02 garbage");
    dir.write("empty.eml", "");

    const testsupport::ToolRun truncated = Tool(dir, {"--mail", "--format=json", "truncated.mbox"});
    ASSERT_TRUE(truncated.exited);
    EXPECT_EQ(truncated.status, 3);
    EXPECT_EQ(JsonLines(truncated.out).size(), 1u);
    EXPECT_EQ(truncated.err,
              "varnolt-translate: truncated.mbox: message 2 (no Message-ID) has no form submission; skipped\n");

    const testsupport::ToolRun bare = Tool(dir, {"--mail", "headers-only.eml"});
    EXPECT_EQ(bare.status, 3);
    EXPECT_EQ(bare.err, "varnolt-translate: headers-only.eml: message 1 (<bare@x>) has no form submission; skipped\n");

    const testsupport::ToolRun broken = Tool(dir, {"--mail", "--format=json", "broken-base64.eml"});
    ASSERT_TRUE(broken.exited);
    EXPECT_EQ(broken.status, 0);
    EXPECT_EQ(JsonLines(broken.out).size(), 1u);

    const testsupport::ToolRun others = Tool(dir, {"--mail", "not-mail.txt", "empty.eml", "headers-only.eml"});
    ASSERT_TRUE(others.exited);
    // Both kinds of failure occur in this run, and the 1 of the unreadable inputs wins over the 3
    // of the skipped message.
    EXPECT_EQ(others.status, 1);
    EXPECT_EQ(others.err,
              "varnolt-translate: cannot read not-mail.txt: not a mail message\n"
              "varnolt-translate: cannot read empty.eml: not a mail message\n"
              "varnolt-translate: headers-only.eml: message 1 (<bare@x>) has no form submission; skipped\n");
}

// Headers of hostile mail reach the terminal in messages: their control
// characters are shown, not sent, so none clears the screen, retitles the
// window or erases the line before.
TEST(VarnoltTranslateMail, ControlCharactersOfHeadersAreShownInMessages)
{
    testsupport::TempDir dir;
    const std::string retitle = "\x1B]0;owned\x07";
    // C2 9B is U+009B in UTF-8, the one-character form of ESC [, so with 2J it would clear the
    // screen. The literal is split so that the 2 is not taken into the hex escape.
    const std::string c1 = "\xC2\x9B"
                           "2J";
    const std::string eraseLine = "\x1B[1A\x1B[2K\x7F";
    // The two messages take different ways to the terminal: the first through the Message-ID in
    // the skip report, the second through the name of its character set.
    dir.write(
        "hostile.mbox",
        Folder({Message("Message-ID: <" + retitle + c1 + ">\nContent-Type: image/png\n", "x\n"),
                Message("Message-ID: <c@x>\nContent-Type: text/plain; charset=\"x" + eraseLine + "\"\n", "a=b\n")}));
    const testsupport::ToolRun run = Tool(dir, {"--mail", "--format=csv", "hostile.mbox"});
    // Each control byte is expected as \x and two hex digits, with U+009B shown as its two bytes,
    // while printable characters such as ]0;owned stay as they are.
    EXPECT_EQ(run.err, "varnolt-translate: hostile.mbox: message 1 "
                       "(<\\x1B]0;owned\\x07\\xC2\\x9B2J>) has no form "
                       "submission; skipped\n"
                       "varnolt-translate: hostile.mbox:2: unknown character set "
                       "'x\\x1B[1A\\x1B[2K\\x7F'; read as UTF-8\n");
}

// Standard input can be a folder too.
TEST(VarnoltTranslateMail, FolderOnStandardInput)
{
    // Tool gives the program an empty standard input, so this test calls RunTool itself. No input
    // is named, and "standard input" takes the file name's place in the source.
    const testsupport::ToolRun run = testsupport::RunTool(VARNOLT_TRANSLATE_PROGRAM, {"--mail", "--format=json"},
                                                          Folder({Base64InMultipart, QuotedPrintable}));
    EXPECT_EQ(run.status, 0);
    const std::vector<Json> lines = JsonLines(run.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["source"], "standard input:2");
}

} // namespace
