/*
 * Lets running copies find and steer one another by one-line requests over sockets named after
 * their process ids. Listen opens this copy's socket in SocketFolder, and its Listener answers
 * from the event loop. FindWindow walks the same folder, asks the other sockets for their titles
 * and wraps the first match in a LocalWindow, whose methods send further requests. Each request
 * makes its own connection and blocks the asking side until the answer line comes or a wait runs
 * out.
 */
#include "platform/LocalWindows.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QWidget>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <system_error>

namespace platform::local {
namespace {

constexpr int ReplyWait = 2000; // ms; a copy that does not answer by then is not counted

// Without a usable folder this is a bare file name, whose empty parent path tells Listen to give
// up.
std::filesystem::path SocketPath()
{
    return SocketFolder() / ("varnolt-" + std::to_string(QCoreApplication::applicationPid()) + ".sock");
}

// One request line, one answer line.
std::optional<QByteArray> Ask(const std::filesystem::path &socket, const QByteArray &request)
{
    // The limit holds for each wait on its own, so a whole request can take longer than 2000 ms.
    QLocalSocket client;
    client.connectToServer(QString::fromStdString(socket.string()));
    if (!client.waitForConnected(ReplyWait))
        return std::nullopt;
    client.write(request + '\n');
    if (!client.waitForBytesWritten(ReplyWait))
        return std::nullopt;
    QByteArray answer;
    while (!answer.endsWith('\n')) {
        if (!client.waitForReadyRead(ReplyWait))
            return std::nullopt;
        answer += client.readAll();
    }
    answer.chop(1);
    return answer;
}

// Holds only the socket's path. If the copy has quit since, requests fail quietly and IsIconic
// gives false.
class LocalWindow : public TopLevelWindow {
public:
    explicit LocalWindow(std::filesystem::path socket) : socket_(std::move(socket)) { }
    bool IsIconic() override { return Ask(socket_, "ICONIC") == QByteArray("1"); }
    void ShowNormal() override { Ask(socket_, "SHOWNORMAL"); }
    void BringToTop() override { Ask(socket_, "RAISE"); }
    void OpenFiles(const std::vector<std::string> &paths) override
    {
        // Encoding keeps a newline in a path from ending the request early: it travels as %0A.
        // Each path is a request of its own, so the other copy's handler runs once per path.
        for (const std::string &path : paths)
            Ask(socket_, "OPEN " + QByteArray::fromStdString(path).toPercentEncoding());
    }

private:
    std::filesystem::path socket_;
};

class Listener : public QLocalServer {
public:
    Listener(QWidget &window, OpenFilesHandler openFiles)
        : QLocalServer(&window), window_(&window), openFiles_(std::move(openFiles))
    {
        setSocketOptions(QLocalServer::UserAccessOption);
        connect(this, &QLocalServer::newConnection, this, &Listener::Accept);
    }

private:
    void Accept()
    {
        while (QLocalSocket *peer = nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] { Answer(*peer); });
        }
    }

    void Answer(QLocalSocket &peer)
    {
        // Data may arrive as part of a line or as several; an unfinished line stays buffered until
        // the next readyRead.
        while (peer.canReadLine()) {
            const QByteArray request = peer.readLine().trimmed();
            QByteArray answer;
            // A missing window or an unknown request still gets an empty line, so the asking copy
            // need not wait out its limit.
            if (!window_) {
            } else if (request == "TITLE") {
                answer = window_->windowTitle().toUtf8();
            } else if (request == "ICONIC") {
                answer = window_->isMinimized() ? "1" : "0";
            } else if (request == "SHOWNORMAL") {
                window_->showNormal();
            } else if (request == "RAISE") {
                window_->raise();
                window_->activateWindow();
            } else if (request.startsWith("OPEN ") && openFiles_) {
                const std::vector<std::string> paths{QByteArray::fromPercentEncoding(request.mid(5)).toStdString()};
                // Opening may ask the user; the asking copy is answered first.
                QMetaObject::invokeMethod(
                    this, [this, paths] { openFiles_(paths); }, Qt::QueuedConnection);
            }
            // The newline ends an answer, so one inside the title must go.
            answer.replace('\n', ' ');
            peer.write(answer + '\n');
        }
    }

    QPointer<QWidget> window_;
    OpenFilesHandler openFiles_;
};

// Only a folder of the user's own, closed to others, is trusted: in any
// other a stranger could plant a socket that answers to the title and is
// then handed the names of the user's files.
bool OwnAndClosed(const std::filesystem::path &folder)
{
    // lstat does not follow a symbolic link in the folder's place, so S_ISDIR refuses it. Mode
    // 0700 & 077 is 0 and passes; 0755 & 077 is 055 and fails.
    struct stat st { };
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid()
           && (st.st_mode & 077) == 0;
}

} // namespace

std::filesystem::path SocketFolder()
{
    if (const char *runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        if (OwnAndClosed(runtime))
            return runtime;
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("varnolt-" + std::to_string(::getuid()));
    // A folder that already exists will do, since copies share it; its owner and mode are checked
    // next.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    if (!OwnAndClosed(folder))
        return {};
    return folder;
}

std::unique_ptr<TopLevelWindow> FindWindow(std::string_view title)
{
    const std::filesystem::path folder = SocketFolder();
    if (folder.empty())
        return nullptr;
    const std::filesystem::path own = SocketPath();
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.path() == own || !name.starts_with("varnolt-") || !name.ends_with(".sock"))
            continue;
        // A socket that gives no answer, such as one left by a dead copy, is passed over.
        if (auto answer = Ask(entry.path(), "TITLE"); answer && answer->toStdString() == title)
            return std::make_unique<LocalWindow>(entry.path());
    }
    return nullptr;
}

void Listen(QWidget &window, OpenFilesHandler openFiles)
{
    const std::filesystem::path path = SocketPath();
    if (path.parent_path().empty())
        return;
    QLocalServer::removeServer(QString::fromStdString(path.string())); // a stale one of a dead copy with our pid
    auto *listener = new Listener(window, std::move(openFiles));
    // On success the window owns the listener as its child; on failure this copy runs on without
    // answering socket searches.
    if (!listener->listen(QString::fromStdString(path.string())))
        delete listener;
}

} // namespace platform::local
