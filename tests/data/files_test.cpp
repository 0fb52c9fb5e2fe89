/*
 * Tests replacing a file so that the old or the new content is there in full, and writing output
 * through to a fifo. Most tests prepare a target in a fresh folder, call DateiErsetzen, then
 * compare the content, the file type and the entries left in the folder. Work that needs another
 * user, a size limit or a sudden kill runs in a forked child, so the test process keeps its own
 * rights and limits. Where the child gives a verdict, it does so by exit status, because a gtest
 * failure recorded there would not reach the parent.
 */
#include "data/files.hpp"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace brisomat {
namespace {

namespace fs = std::filesystem;

// Exit status of a child that cannot become an unprivileged user.
constexpr int KindUebersprungen = 77;
// Serves as user and group id alike; 65534 is the usual number of nobody on Linux.
constexpr uid_t NobodyId = 65534;

class DateiErsetzenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs apart, the test name keeps the tests of one run
        // apart.
        Ordner = fs::temp_directory_path() /
                 ("brisomat-files-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Ordner);
        fs::create_directories(Ordner);
        // Set explicitly, as the umask could otherwise keep a child running as nobody from
        // entering the folder.
        fs::permissions(Ordner, fs::perms(0755));
        Pfad = (Ordner / "Kalvino.ini").string();
    }
    void TearDown() override {
        // A test may have taken write permission from the folder, and without it an ordinary user
        // could not delete the entries.
        fs::permissions(Ordner, fs::perms(0755));
        fs::remove_all(Ordner);
    }
    // Every entry of the folder but the given ones, so a left temporary file shows.
    std::vector<std::string> Reste(std::initializer_list<std::string> erwartet = {}) const {
        std::vector<std::string> reste;
        for (const auto& e : fs::directory_iterator(Ordner))
            if (std::find(erwartet.begin(), erwartet.end(), e.path().filename()) == erwartet.end())
                reste.push_back(e.path().filename());
        return reste;
    }

    fs::path Ordner;
    std::string Pfad;
};

// Runs the function in a child process and returns its exit status.
int ImKind(const std::function<int()>& arbeit) {
    const pid_t kind = ::fork();
    // _exit skips exit handlers and does not flush the stdio buffers inherited from the parent,
    // which would print pending test output twice.
    if (kind == 0)
        ::_exit(arbeit());
    int status = 0;
    ::waitpid(kind, &status, 0);
    // A child ended by a signal gives 128 plus the signal number, for example 128 + 9 = 137 for
    // SIGKILL, which cannot be taken for success or for KindUebersprungen.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(DateiErsetzenTest, SymbolicLinkStaysAndItsTargetIsReplaced) {
    fs::create_directories(Ordner / "dotfiles");
    const fs::path echt = Ordner / "dotfiles" / "Kalvino.ini";
    ASSERT_TRUE(DateiErsetzen(echt.string(), "alt"));
    // An unusual mode, so the check below shows that the new file takes over the mode of the one
    // it replaces.
    fs::permissions(echt, fs::perms(0640));
    fs::create_symlink("dotfiles/Kalvino.ini", Pfad); // relative, as dotfile tools make them

    std::string grund;
    // The new content has to be put in place in the target's folder. A rename onto Pfad itself
    // would turn the link into a plain file and leave the target at its old content.
    ASSERT_TRUE(DateiErsetzen(Pfad, "neu", grund)) << grund;
    EXPECT_TRUE(fs::is_symlink(Pfad));
    EXPECT_EQ(DateiLesen(echt.string()).value(), "neu");
    EXPECT_EQ(fs::status(echt).permissions(), fs::perms(0640));
    EXPECT_EQ(Reste({"Kalvino.ini", "dotfiles"}), std::vector<std::string>{});
}

TEST_F(DateiErsetzenTest, WhatIsNoWritableFileIsNotReplaced) {
    struct TFall {
        const char* Name;
        std::function<void(const std::string&)> Anlegen;
        // Only a part of the reported reason, written in Windows-1252 bytes.
        const char* Grund;
    };
    const TFall faelle[] = {
        {"directory", [](const std::string& p) { fs::create_directories(p + "/inhalt"); },
         "Der Name bezeichnet einen Ordner"},
        {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         "Der Name bezeichnet keine gew\xF6hnliche Datei"},
        {"read-only",
         [](const std::string& p) {
             ASSERT_TRUE(DateiErsetzen(p, "alt"));
             // Root could write despite this mode, and the test is not skipped for root, so the
             // refusal has to come from looking at the mode rather than from a failed write.
             fs::permissions(p, fs::perms(0444));
         },
         "Die Datei ist schreibgesch\xFCtzt"},
    };
    for (const TFall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        const std::string pfad = (Ordner / fall.Name).string();
        fall.Anlegen(pfad);
        // Compared again after the call, since a fifo or folder that had been replaced would show
        // up as a regular file.
        const auto vorher = fs::symlink_status(pfad).type();
        std::string grund;
        EXPECT_FALSE(DateiErsetzen(pfad, "neu", grund));
        EXPECT_NE(grund.find(fall.Grund), std::string::npos) << grund;
        EXPECT_EQ(fs::symlink_status(pfad).type(), vorher);
    }
    EXPECT_EQ(DateiLesen((Ordner / "read-only").string()).value(), "alt");
    EXPECT_EQ(Reste({"directory", "fifo", "read-only"}), std::vector<std::string>{});
}

TEST_F(DateiErsetzenTest, NamedOutputIntoAFifoIsWrittenThrough) {
    ASSERT_EQ(::mkfifo(Pfad.c_str(), 0644), 0);
    std::string gelesen;
    // Opening a fifo blocks until the other end is opened as well, so reading needs its own
    // thread. It finishes at end of file, once the writer has closed.
    std::thread leser([&] {
        std::ifstream fifo(Pfad, std::ios::binary);
        gelesen.assign(std::istreambuf_iterator<char>(fifo), std::istreambuf_iterator<char>());
    });
    std::string grund;
    // DateiErsetzen refuses a fifo, whereas AusgabeSchreiben writes into it and leaves it in
    // place. The two pieces reach the reader as one text.
    const bool ok = AusgabeSchreiben(
        Pfad,
        [](const TSchreiber& schreiben) {
            schreiben("ab");
            schreiben("c");
        },
        grund);
    // The join must come before gelesen is read, because the other thread fills it.
    leser.join();
    EXPECT_TRUE(ok) << grund;
    EXPECT_EQ(gelesen, "abc");
    EXPECT_TRUE(fs::is_fifo(Pfad));
}

TEST_F(DateiErsetzenTest, OrphanedTemporaryFilesOfTheTargetAreRemoved) {
    // All three names consist of a dot, the target's name, TempKennung and six characters. Only
    // alt both belongs to Kalvino.ini and is old: frisch is too new, and fremd belongs to another
    // target.
    const fs::path alt = Ordner / (".Kalvino.ini" + std::string(TempKennung) + "AAAAAA");
    const fs::path frisch = Ordner / (".Kalvino.ini" + std::string(TempKennung) + "BBBBBB");
    const fs::path fremd = Ordner / (".Andere.ini" + std::string(TempKennung) + "CCCCCC");
    for (const fs::path& p : {alt, frisch, fremd})
        ASSERT_TRUE(DateiErsetzen(p.string(), "rest"));
    // The times are set back after all three files exist, as writing gives a file the current
    // time.
    const auto vorZweiStunden = fs::file_time_type::clock::now() - std::chrono::hours(2);
    fs::last_write_time(alt, vorZweiStunden);
    fs::last_write_time(fremd, vorZweiStunden);

    ASSERT_TRUE(DateiErsetzen(Pfad, "neu"));
    EXPECT_FALSE(fs::exists(alt));
    EXPECT_TRUE(fs::exists(frisch)); // another instance may be saving right now
    EXPECT_TRUE(fs::exists(fremd));
}

TEST_F(DateiErsetzenTest, AbortedWriterLeavesTheOldFile) {
    ASSERT_TRUE(DateiErsetzen(Pfad, "alt"));
    std::string grund;
    // The writer's exception reaches the caller, and by then the half-written temporary file must
    // be gone.
    EXPECT_THROW(DateiErsetzen(
                     Pfad,
                     [](const TSchreiber& schreiben) {
                         schreiben("halb");
                         throw std::runtime_error("defekt");
                     },
                     grund),
                 std::runtime_error);
    EXPECT_EQ(DateiLesen(Pfad).value(), "alt");
    EXPECT_EQ(Reste({"Kalvino.ini"}), std::vector<std::string>{});
}

TEST_F(DateiErsetzenTest, WriteErrorFromFileSizeLimitKeepsTheOld) {
    ASSERT_TRUE(DateiErsetzen(Pfad, "alt"));
    const int status = ImKind([&] {
        std::signal(SIGXFSZ, SIG_IGN); // the write then fails with EFBIG
        // Less than the 4096 bytes to be written. The hard limit is lowered too, which an ordinary
        // process cannot undo, so this happens in the child only.
        const rlimit grenze{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &grenze);
        std::string grund;
        const bool ok = DateiErsetzen(Pfad, std::string(4096, 'x'), grund);
        return !ok && grund == "Die Datei ist zu gro\xDF" ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(DateiLesen(Pfad).value(), "alt");
    EXPECT_EQ(Reste({"Kalvino.ini"}), std::vector<std::string>{});
}

// Root ignores folder permissions, so the child becomes nobody first.
TEST_F(DateiErsetzenTest, ReadOnlyFolderReportsAnError) {
    ASSERT_TRUE(DateiErsetzen(Pfad, "alt"));
    // The file itself is writable for everyone, so the failure can only come from the folder,
    // where creating and renaming a temporary file need write permission.
    fs::permissions(Pfad, fs::perms(0666));
    fs::permissions(Ordner, fs::perms(0555));
    const int status = ImKind([&] {
        // The groups go first and the user last, because after setuid the process no longer has
        // the right to change its groups.
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(NobodyId) != 0 || ::setuid(NobodyId) != 0))
            return KindUebersprungen;
        std::string grund;
        const bool ok = DateiErsetzen(Pfad, "neu", grund);
        return !ok && grund == "Keine Berechtigung zum Schreiben" ? 0 : 1;
    });
    fs::permissions(Ordner, fs::perms(0755));
    if (status == KindUebersprungen)
        GTEST_SKIP() << "cannot drop to an unprivileged user here";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(DateiLesen(Pfad).value(), "alt");
}

// In a shared folder (sticky, anyone may write) a link is followed only as the kernel's
// protected-links rule would: another user's link there might point at anything of ours.
TEST_F(DateiErsetzenTest, FremderLinkImGeteiltenOrdnerWirdNichtVerfolgt) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "planting another user's link needs root";
    const fs::path geteilt = Ordner / "geteilt";
    const fs::path eigen = Ordner / "eigen"; // nobody's own folder, where the target lies
    fs::create_directories(geteilt);
    fs::create_directories(eigen);
    fs::permissions(geteilt, fs::perms(01777));
    // The child running as nobody replaces the target later and needs write permission in its
    // folder for that.
    ASSERT_EQ(::chown(eigen.c_str(), NobodyId, NobodyId), 0);
    const std::string ziel = (eigen / "ziel").string();
    ASSERT_TRUE(DateiErsetzen(ziel, "alt"));
    ASSERT_EQ(::chown(ziel.c_str(), NobodyId, NobodyId), 0);
    const std::string fremd = (geteilt / "fremd").string();
    const std::string meins = (geteilt / "meins").string();
    fs::create_symlink(ziel, fremd);
    fs::create_symlink(ziel, meins);
    // lchown changes the link itself, where chown would follow it to the target.
    ASSERT_EQ(::lchown(fremd.c_str(), NobodyId, NobodyId), 0); // root's own link stays root's

    // Root, not the link's owner nor the folder's (root owns it, but nobody owns the link).
    std::string grund;
    EXPECT_FALSE(DateiErsetzen(fremd, "neu", grund));
    EXPECT_NE(grund.find("Link eines anderen Benutzers"), std::string::npos) << grund;
    EXPECT_EQ(DateiLesen(ziel).value(), "alt");
    EXPECT_TRUE(fs::is_symlink(fremd));
    // The link's owner follows it, and so does anyone through their own link.
    const int status = ImKind([&] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(NobodyId) != 0 || ::setuid(NobodyId) != 0)
            return KindUebersprungen;
        return DateiErsetzen(fremd, "vom Eigner") ? 0 : 1;
    });
    if (status == KindUebersprungen)
        GTEST_SKIP() << "cannot drop to an unprivileged user here";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(DateiLesen(ziel).value(), "vom Eigner");
    EXPECT_TRUE(DateiErsetzen(meins, "durch eigenen Link"));
    EXPECT_EQ(DateiLesen(ziel).value(), "durch eigenen Link");
}

// A save killed at any moment leaves the old or the new content, never a mix.
TEST_F(DateiErsetzenTest, KilledSaveLeavesOldOrNew) {
    constexpr std::size_t Groesse = 1 << 20;
    const std::string a(Groesse, 'a');
    const std::string b(Groesse, 'b');
    ASSERT_TRUE(DateiErsetzen(Pfad, a));
    for (int versuch = 0; versuch < 6; ++versuch) {
        const pid_t kind = ::fork();
        if (kind == 0) {
            // This loop never ends by itself, so the child cannot run on into the parent's code.
            // It starts with b, as the file holds a.
            for (int i = 0;; ++i)
                DateiErsetzen(Pfad, i % 2 ? a : b);
        }
        // Waits of 5, 12, 19, 26, 33 and 40 ms let the kill strike at different moments of a save.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + 7 * versuch));
        ::kill(kind, SIGKILL);
        ::waitpid(kind, nullptr, 0);
        // Read only after waitpid, when the child can no longer write. A missing file becomes an
        // empty text, which equals neither content and fails the check.
        const std::string inhalt = DateiLesen(Pfad).value_or("");
        ASSERT_TRUE(inhalt == a || inhalt == b) << "after kill " << versuch;
    }
}

} // namespace
} // namespace brisomat
