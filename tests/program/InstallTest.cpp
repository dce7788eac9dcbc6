// The install rule into a temporary DESTDIR, and the installed program started from there as a
// new user would start it: with a fresh home and configuration folder.

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// The calling process's environment array, walked by EnvironmentWith so that each child gets a
// copy of it with only the chosen variables changed.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Starts the program with the arguments and exactly the environment given, in the folder;
// the process id, or nothing.
std::optional<pid_t> Start(const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment, const std::string& folder) {
    // The pointers point into the caller's strings, so arguments and environment must outlive the
    // spawn call; the const_cast is needed only because posix_spawn takes char* const arrays.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // posix_spawn finds the end of argv and envp by a null pointer, so both lists end with one.
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& variable : environment)
        envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child changes into the folder before the program starts, so relative paths it uses
    // resolve there and not in the test's own working folder.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t child = 0;
    // posix_spawn, unlike posix_spawnp, does not search PATH, so the first argument must already
    // be a path to the program, as ZANFOR_CMAKE and the installed command are.
    const int started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn reports failure by returning an error number, not by setting errno.
    if (started != 0)
        return std::nullopt;
    return child;
}

int Wait(pid_t child) {
    int status = 0;
    // Retrying on EINTR keeps a signal arriving during the wait from losing the child's status.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal, such as the program stopped with SIGTERM below, gives -1 rather
    // than an exit code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The environment of the tests, with the variables given added or replaced.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& changes) {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        const std::string text = *variable;
        const std::string name = text.substr(0, text.find('='));
        // ZANFOR_PHONE is dropped even when no change names it.
        bool replaced = name == "ZANFOR_PHONE"; // the installed program finds its own image
        for (const std::string& change : changes)
            replaced = replaced || change.substr(0, change.find('=')) == name;
        if (!replaced)
            environment.push_back(text);
    }
    environment.insert(environment.end(), changes.begin(), changes.end());
    return environment;
}

// The names of the files opened or created in a folder while it is watched.
class FolderWatch {
public:
    explicit FolderWatch(const std::string& folder) {
        // Non-blocking, so Collect's read returns once the queue is empty instead of waiting;
        // close-on-exec, so the spawned program does not inherit the descriptor.
        fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd >= 0)
            ::inotify_add_watch(fd, folder.c_str(), IN_OPEN | IN_CREATE);
    }
    ~FolderWatch() {
        if (fd >= 0)
            ::close(fd);
    }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Reads what happened since the last call.
    void Collect() {
        // The buffer is aligned for inotify_event because its bytes are read in place as events.
        alignas(inotify_event) char buffer[8192];
        // Reads until read returns nothing more, draining every event queued since the last call.
        for (ssize_t length; fd >= 0 && (length = ::read(fd, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                // Events about the watched folder itself carry no name and are skipped; IN_CREATE
                // events go to created, all others, which are IN_OPEN, to opened.
                if (event->len > 0)
                    (event->mask & IN_CREATE ? created : opened).insert(event->name);
                // Each record is the fixed header followed by len bytes of padded name.
                at += sizeof(inotify_event) + event->len;
            }
        }
    }

    // Bare file names, gathered over every call to Collect.
    std::set<std::string> opened;
    std::set<std::string> created;

private:
    // Stays -1 when inotify could not be set up, and then Collect reads nothing.
    int fd = -1;
};

TEST(Install, TheInstalledProgramRunsFromItsFolderAndKeepsSettingsInTheUsersOwn) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const std::string base = scratch.path().toStdString();
    const std::string root = base + "/root";
    // The prefix /usr placed under the DESTDIR root, where the program and its files are expected.
    const std::string folder = root + "/usr/lib/zanfor";

    // The install rule, under a prefix and a DESTDIR.
    const std::optional<pid_t> install =
        Start({ZANFOR_CMAKE, "--install", ZANFOR_BUILD_DIR, "--prefix", "/usr"},
              EnvironmentWith({"DESTDIR=" + root}), base);
    ASSERT_TRUE(install);
    ASSERT_EQ(Wait(*install), 0);
    for (const char* file : {"zanfor", "liblinkcore2.so", "other_features.csv",
                             "backup_categories.csv", "zanfor.installed"})
        EXPECT_TRUE(fs::is_regular_file(folder + "/" + file)) << file;
    EXPECT_TRUE(fs::is_regular_file(root + "/usr/share/applications/zanfor.desktop"));
    EXPECT_TRUE(fs::is_regular_file(root + "/usr/share/icons/hicolor/scalable/apps/zanfor.svg"));
    for (const char* file :
         {"/usr/share/man/man1/zanfor.1.gz", "/usr/share/man/ru/man1/zanfor.1.gz",
          "/usr/share/metainfo/example.tolvarek.zanfor.metainfo.xml",
          "/usr/share/doc/zanfor/copyright", "/usr/share/doc/zanfor/changelog.gz"})
        EXPECT_TRUE(fs::is_regular_file(root + file)) << file;
    // The command must be a relative symlink so that it still leads to the program under the
    // DESTDIR root, which canonical then confirms.
    const fs::path command = root + "/usr/bin/zanfor";
    ASSERT_TRUE(fs::is_symlink(command));
    EXPECT_EQ(fs::read_symlink(command), "../lib/zanfor/zanfor");
    ASSERT_EQ(fs::canonical(command), fs::canonical(folder + "/zanfor"));

    // Started by its command from elsewhere, with a fresh home.
    for (const char* made : {"/home", "/config", "/data"})
        fs::create_directories(base + made);
    // Watching starts before the program does, so its first opens in the installed folder are
    // seen.
    FolderWatch watch(folder);
    const std::optional<pid_t> program =
        Start({command.string()},
              EnvironmentWith({"HOME=" + base + "/home", "XDG_CONFIG_HOME=" + base + "/config",
                               "XDG_DATA_HOME=" + base + "/data", "QT_QPA_PLATFORM=offscreen"}),
              base + "/home");
    ASSERT_TRUE(program);
    const std::string settings = base + "/config/zanfor/Zanfor.ini";
    const std::string demoPhone = base + "/data/zanfor/phone/a";
    const auto ready = [&] {
        watch.Collect();
        return fs::exists(settings) && fs::is_directory(demoPhone) &&
               watch.opened.count("other_features.csv") && watch.opened.count("liblinkcore2.so");
    };
    // The program is polled every 50 ms for up to 60 seconds, then stopped whether or not it
    // became ready.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!ready() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ::kill(*program, SIGTERM);
    Wait(*program);
    // Picks up events that happened after the last poll.
    watch.Collect();

    EXPECT_TRUE(watch.opened.count("other_features.csv")) << "the catalogue beside it";
    EXPECT_TRUE(watch.opened.count("liblinkcore2.so")) << "the phone library beside it";
    EXPECT_TRUE(fs::is_directory(demoPhone)) << "the demo phone in the user's data folder";
    EXPECT_TRUE(fs::exists(settings)) << "the settings in the user's configuration folder";
    EXPECT_FALSE(fs::exists(folder + "/Zanfor.ini"));
    EXPECT_EQ(watch.created, std::set<std::string>{}) << "nothing made in the installed folder";
}

} // namespace
