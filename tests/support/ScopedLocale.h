#pragma once
// A desktop locale for a test, also on a machine that has only the C locales compiled: the
// locale is built from the system's locale sources with localedef into a temporary folder of
// this process (kept for the process's life, found through LOCPATH) and is the locale of every
// category while the scope lives; the locale and LOCPATH in force before come back at its end.
// When it cannot be had (no localedef, no sources), Active() is false and Why() says why; the
// test then skips.
//
//   const ScopedLocale latin1("de_DE", "ISO-8859-1");
//   if (!latin1.Active())
//       GTEST_SKIP() << latin1.Why();

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <ostream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

extern char** environ;

class ScopedLocale {
public:
    // source: a file of /usr/share/i18n/locales ("de_DE"); charmap: one of
    // /usr/share/i18n/charmaps ("UTF-8", "ISO-8859-1"). The locale's name is "source.charmap".
    ScopedLocale(const char* source, const char* charmap)
        : name(std::string(source) + "." + charmap) {
        const char* locale = std::setlocale(LC_ALL, nullptr);
        previous = locale ? locale : "C";
        if (const char* path = std::getenv("LOCPATH"))
            previousPath = path;
        // A test's child process finds the locale that its parent built through LOCPATH.
        std::string folder = previousPath && Holds(*previousPath) ? *previousPath : Folder();
        if (folder.empty()) {
            why = "no temporary folder for the locale";
            return;
        }
        if (!Holds(folder) && !Build(folder, source, charmap))
            return;
        ::setenv("LOCPATH", folder.c_str(), 1);
        active = std::setlocale(LC_ALL, name.c_str()) != nullptr;
        if (!active)
            why = "the C library does not take the locale " + name + " built in " + folder;
    }
    ~ScopedLocale() {
        if (previousPath)
            ::setenv("LOCPATH", previousPath->c_str(), 1);
        else
            ::unsetenv("LOCPATH");
        std::setlocale(LC_ALL, previous.c_str());
    }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    [[nodiscard]] bool Active() const { return active; }
    [[nodiscard]] const std::string& Why() const { return why; }
    [[nodiscard]] const std::string& Name() const { return name; }

    // The folder where this process builds its locales, made at the first use and removed at
    // the process's end; empty when none could be made.
    static std::string Folder() {
        static const Store store;
        return store.folder;
    }

private:
    struct Store {
        Store() {
            std::error_code error;
            std::string pattern =
                (std::filesystem::temp_directory_path(error) / "zanfor-locales-XXXXXX").string();
            if (!error && ::mkdtemp(pattern.data()))
                folder = pattern;
        }
        ~Store() {
            std::error_code ignored;
            if (!folder.empty())
                std::filesystem::remove_all(folder, ignored);
        }
        Store(const Store&) = delete;
        Store& operator=(const Store&) = delete;
        std::string folder;
    };

    [[nodiscard]] bool Holds(const std::string& folder) const {
        std::error_code error;
        return std::filesystem::exists(folder + "/" + name + "/LC_CTYPE", error);
    }

    bool Build(const std::string& folder, const char* source, const char* charmap) {
        const std::string target = folder + "/" + name;
        const char* argv[] = {"localedef", "-i", source, "-f", charmap, target.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        const int started = posix_spawnp(&child, "localedef", &actions, nullptr,
                                         const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (started != 0) {
            why = "localedef cannot be run (it is part of the C library's locale tools)";
            return false;
        }
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (!Holds(folder)) {
            why = "localedef could not build " + name + " (are the sources in /usr/share/i18n?)";
            return false;
        }
        return true;
    }

    std::string name;
    std::string previous;
    std::optional<std::string> previousPath;
    bool active = false;
    std::string why;
};

// Single-byte desktop locales whose own case rules differ from ASCII's: Latin-1 folds 0xC4 into
// 0xE4, Turkish lowers "I" to a dotless i (0xFD). Case-insensitive comparisons of the system's
// names must match alike in every one.
struct CaseLocale {
    const char* source;
    const char* charmap;
    unsigned char upper; // a byte the locale lowers to something other than ASCII's answer
    unsigned char lower; // what the locale makes of it
};

inline void PrintTo(const CaseLocale& locale, std::ostream* out) {
    *out << locale.source << "." << locale.charmap;
}

inline constexpr CaseLocale kCaseLocales[] = {{"de_DE", "ISO-8859-1", 0xC4, 0xE4},
                                              {"tr_TR", "ISO-8859-9", 'I', 0xFD}};
