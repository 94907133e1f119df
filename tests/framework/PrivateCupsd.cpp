/*
 * Starts a scheduler as a child process in a temporary folder, gives it one queue through the
 * command-line tools, and stops it on destruction. A setup step that goes wrong stores its reason
 * through Fail and leaves the constructor early, so a caller has to look at whyNot() before
 * relying on the queue. CUPS_SERVER, set on the way, ties the later lpstat and lpadmin runs to
 * this child rather than to the machine's own print system. The query methods keep no results:
 * they run lpstat or read the disk again on every call.
 */
#include "tests/framework/PrivateCupsd.h"

#include "tests/support/RunTool.h"

#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

namespace printtest {

namespace {

constexpr const char *Cupsd = "/usr/sbin/cupsd";
constexpr const char *CupsPdfBackend = "/usr/lib/cups/backend/cups-pdf";
constexpr const char *CupsPdfPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd";
constexpr const char *CupsPdfConf = "/etc/cups/cups-pdf.conf";

// Searches from the start after each replacement, so `with` must not contain `what`, or the loop
// would never end.
void Replace(std::string &text, const std::string &what, const std::string &with)
{
    for (std::string::size_type at; (at = text.find(what)) != std::string::npos;)
        text.replace(at, what.size(), with);
}

// Where cups-pdf puts the files of the user running the test.
std::filesystem::path CupsPdfFolder()
{
    std::string out = "${HOME}/PDF";
    std::ifstream conf(CupsPdfConf);
    // Takes the first two words of a line: "Out /tmp/x" gives /tmp/x, while "#Out /tmp/x" has the
    // key "#Out" and is passed over. The last Out line wins, and a missing file leaves the
    // default.
    for (std::string line; std::getline(conf, line);) {
        std::istringstream words(line);
        std::string key, value;
        if (words >> key >> value && key == "Out")
            out = value;
    }
    // getpwuid returns null for a user id without an account entry, hence the fallbacks below.
    const passwd *me = getpwuid(geteuid());
    Replace(out, "${HOME}", me ? me->pw_dir : "/");
    Replace(out, "${USER}", me ? me->pw_name : "");
    return out;
}

void WriteFile(const std::filesystem::path &file, const std::string &text) { std::ofstream(file) << text; }

} // namespace

PrivateCupsd::PrivateCupsd() : root_(dir_ / "cups")
{
    if (access(Cupsd, X_OK) != 0 || access(CupsPdfBackend, F_OK) != 0 || access(CupsPdfPpd, R_OK) != 0) {
        Fail("cupsd or cups-pdf is not installed (packages cups-daemon, printer-driver-cups-pdf)");
        return;
    }
    if (geteuid() != 0) {
        Fail("cups-pdf's backend runs only under a cupsd started by root");
        return;
    }
    // The filters run as the print system's own user, who must reach the job files.
    std::filesystem::permissions(dir_.path(), std::filesystem::perms(0755));
    for (const char *sub : {"etc", "etc/ppd", "spool", "spool/tmp", "cache", "state", "log"})
        std::filesystem::create_directories(root_ / sub);
    const std::string socket = (root_ / "cups.sock").string();
    WriteFile(root_ / "cupsd.conf",
              "Listen " + socket
                  + "\nLogLevel info\nWebInterface No\nBrowsing No\n"
                    "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                    "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
    const std::filesystem::path &r = root_;
    WriteFile(root_ / "cups-files.conf",
              "ServerRoot " + (r / "etc").string() + "\nRequestRoot " + (r / "spool").string() + "\nTempDir "
                  + (r / "spool/tmp").string() + "\nCacheDir " + (r / "cache").string() + "\nStateDir "
                  + (r / "state").string() + "\nErrorLog " + (r / "log/error_log").string() + "\nAccessLog "
                  + (r / "log/access_log").string() + "\nPageLog " + (r / "log/page_log").string() + "\n");
    // Has to come before the tools run, since they inherit it. The 1 overwrites a value set by the
    // caller's environment.
    setenv("CUPS_SERVER", socket.c_str(), 1);

    // Both paths are built before the fork, so the child allocates no memory before execl; another
    // thread could have held the allocator's lock at the fork.
    const std::string conf = (root_ / "cupsd.conf").string(), files = (root_ / "cups-files.conf").string();
    pid_ = fork();
    if (pid_ < 0) {
        Fail("cannot fork for cupsd");
        return;
    }
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM); // a killed test takes its cupsd along
        execl(Cupsd, Cupsd, "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char *>(nullptr));
        // Reached only if execl failed. _exit skips the exit handlers and stream buffers copied
        // from the test process, and the parent then sees the child end.
        _exit(127);
    }
    // Stops waiting on either outcome: lpstat reports a running scheduler, or the child has ended.
    // Both return true, so the check below looks at pid_ too. Setting pid_ to -1 also keeps the
    // destructor from signalling a process that is already reaped.
    const bool running = WaitFor([&] {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return true; // ended: not running
        }
        return testsupport::RunTool("/usr/bin/lpstat", {"-r"}).out.find("is running") != std::string::npos;
    });
    if (!running || pid_ < 0) {
        Fail("cupsd did not start (see " + (root_ / "log/error_log").string() + ")");
        return;
    }
    // -E must follow -p: there it enables the queue and lets it accept jobs, while before -p it
    // would ask for an encrypted connection.
    const auto added =
        testsupport::RunTool("/usr/sbin/lpadmin", {"-p", Queue, "-E", "-v", "cups-pdf:/", "-P", CupsPdfPpd});
    if (added.status != 0 || testsupport::RunTool("/usr/sbin/lpadmin", {"-d", Queue}).status != 0) {
        Fail("the cups-pdf queue could not be added: " + added.err);
        return;
    }
    output_ = CupsPdfFolder();
}

PrivateCupsd::~PrivateCupsd()
{
    // Covers a child never started and one already reaped. kill with -1 would signal every process
    // this user may reach.
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    int status = 0;
    // The polling waitpid also reaps the child. If SIGTERM has not ended it by the timeout,
    // SIGKILL does, and the blocking waitpid leaves no zombie.
    if (!WaitFor([&] { return waitpid(pid_, &status, WNOHANG) == pid_; })) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
    }
}

bool PrivateCupsd::Fail(std::string why)
{
    whyNot_ = std::move(why);
    return false;
}

std::vector<int> PrivateCupsd::jobs() const
{
    std::vector<int> ids;
    std::istringstream lines(testsupport::RunTool("/usr/bin/lpstat", {"-W", "all", "-o", Queue}).out);
    const std::string prefix = std::string(Queue) + "-";
    // A line starting "Varnolt-Test-PDF-12 " gives 12, as atoi stops at the first character that
    // is not a digit.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(prefix, 0) == 0)
            ids.push_back(std::atoi(line.c_str() + prefix.size()));
    return ids;
}

bool PrivateCupsd::waitIdle() const
{
    // Without -W, lpstat -o lists only jobs that are not completed, so empty output means the
    // queue is idle.
    return WaitFor([&] { return testsupport::RunTool("/usr/bin/lpstat", {"-o", Queue}).out.empty(); });
}

std::map<std::filesystem::path, std::filesystem::file_time_type> PrivateCupsd::outputFiles() const
{
    std::map<std::filesystem::path, std::filesystem::file_time_type> files;
    // With an error code the iterator does not throw on a folder that cannot be opened, such as
    // one not made yet; the map is then empty.
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(output_, error))
        files[entry.path()] = entry.last_write_time(error);
    return files;
}

} // namespace printtest

namespace printtest {

std::string PrivateCupsd::log() const { return testsupport::readBytes(root_ / "log/error_log"); }

} // namespace printtest
