// Files dropped on the document area reach the frame unchanged.

#include "framework/TDropFilesArgs.h"
#include "documents/mailtoMDIClient.h"
#include "framework/TEdit.h"
#include "framework/TFrameWindow.h"
#include "framework/TMDIChild.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Stands in for the application's frame: the response table sends each drop notice to
// OpenDroppedFiles, which stores its paths as one entry. The tests can so check the number of
// notices as well as their contents.
class DropFrame : public TFrameWindow {
public:
    explicit DropFrame(QWidget *client) : TFrameWindow("Varnolt", client) { }
    DECLARE_RESPONSE_TABLE(DropFrame);
    void OpenDroppedFiles(TDropFilesArgs &args) { drops.push_back(args.paths); }
    std::vector<std::vector<std::string>> drops;
};
// clang-format off
DEFINE_RESPONSE_TABLE(DropFrame, TFrameWindow, EvEvent<TDropFilesArgs>(&DropFrame::OpenDroppedFiles))
// clang-format on

QMimeData *Urls(const QList<QUrl> &urls)
{
    // Created without a parent, so the caller owns it; the tests keep it in a unique_ptr that
    // outlives the events, which only point to it.
    auto *data = new QMimeData;
    data->setUrls(urls);
    return data;
}

TEST(DroppedFiles, FilesDroppedOnTheDocumentAreaArePassedToTheFrame)
{
    auto *client = new mailtoMDIClient;
    DropFrame frame(client);
    frame.Create();
    frame.show();
    client->FileNew(); // a document window does not stand in the way
    // The space and the two-byte UTF-8 letter are percent-encoded in a URL, so they show whether
    // the paths come back decoded.
    const std::vector<std::string> paths = {"/tmp/first form.att", "/tmp/zweite-\xC3\xBC.dat", "/tmp/third.txt"};
    QList<QUrl> urls;
    for (const std::string &path : paths)
        urls << QUrl::fromLocalFile(QString::fromStdString(path));
    // Placed between the first and second file: code that stopped at the first web address would
    // lose the last two paths.
    urls.insert(1, QUrl(QStringLiteral("https://example.org/not-a-file"))); // not offered as a file

    std::unique_ptr<QMimeData> data(Urls(urls));
    // A point just inside the corner. The events are sent directly to the viewport, so it sets
    // only the position they report, not which widget receives them.
    const QPoint at = client->viewport()->rect().bottomRight() - QPoint(2, 2);
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(client->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(client->viewport(), &drop);
    // One drop must give one notice with all three paths in their order, not a notice for each
    // file.
    EXPECT_EQ(frame.drops, std::vector<std::vector<std::string>>{paths});
    EXPECT_TRUE(client->acceptDrops());
}

TEST(DroppedFiles, FilesDroppedOnADocumentAreOpenedNotPasted)
{
    auto *client = new mailtoMDIClient;
    DropFrame frame(client);
    frame.Create();
    frame.show();
    client->FileNew();
    auto *editor = static_cast<TEdit *>(client->GetActiveMDIChild()->GetClientWindow());
    std::unique_ptr<QMimeData> data(Urls({QUrl::fromLocalFile(QStringLiteral("/tmp/form.att"))}));
    // An edit control receives its drags on the viewport, so the events go there and not to the
    // editor itself.
    QWidget *target = editor->viewport();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    EXPECT_EQ(frame.drops, std::vector<std::vector<std::string>>{{"/tmp/form.att"}});
    // A text edit would normally insert dropped URLs as text; an empty editor shows that the drop
    // went to the frame instead.
    EXPECT_EQ(editor->GetText(), "");
}

TEST(DroppedFiles, ADragWithoutFilesIsNotTaken)
{
    auto *client = new mailtoMDIClient;
    DropFrame frame(client);
    frame.Create();
    frame.show();
    auto data = std::make_unique<QMimeData>();
    data->setText("a=b");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    // Cleared by hand, so that an accepted event afterwards could only be the viewport's doing.
    enter.setAccepted(false);
    QCoreApplication::sendEvent(client->viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    // Qt would not deliver a drop after a refused enter. Sending one anyway checks that the drop
    // handling by itself passes nothing on without files.
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(client->viewport(), &drop);
    EXPECT_TRUE(frame.drops.empty());
}

} // namespace
