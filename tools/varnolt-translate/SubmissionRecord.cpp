/*
 * Turns one submission's bytes into a prepared record by filling a reusable Submission, as form
 * fields or as one decoded text, and giving it to the writer.
 */
#include "tools/varnolt-translate/SubmissionRecord.h"

#include "tools/varnolt-translate/FormFields.h"
#include "tools/varnolt-translate/Submission.h"
#include "tools/varnolt-translate/TextDecoder.h"

PreparedSubmission PrepareSubmission(std::string_view bytes, std::string_view name, const MailHeaders *mail,
                                     const TextDecoder &decoder, const RecordWriter &writer, Submission &room)
{
    PreparedSubmission prepared;
    room.source.assign(name);
    MakeValidUtf8(room.source);
    if (mail)
        room.mail = *mail;
    else
        room.mail.reset();
    if (IsFormData(bytes)) {
        ParseFormFields(bytes, decoder, room.fields);
        // The room still holds the previous submission, so each branch empties the member it does
        // not fill.
        room.text.reset();
    } else {
        room.fields.clear();
        room.text.emplace(bytes);
        decoder.MakeUtf8(*room.text);
        prepared.content = Content::NotFormData;
    }
    prepared.record = writer.Prepare(room);
    return prepared;
}
