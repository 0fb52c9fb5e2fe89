// brisomat-cli router-check, router-dial, router-hangup and router-monitor against a fake
// router on 127.0.0.1: the check's steps and the message of each failure, a dial end to end,
// the router's own certificate pinned by its fingerprint, and the call monitor's stream.
#include "fixtures/cli_runner.hpp"
#include "fixtures/fake_router.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace brisomat {
namespace {

namespace fs = std::filesystem;

// Each test starts its own fake router in the shared folder and runs the command against it. The
// login password travels in an environment variable, which some tests replace with a wrong one, so
// it is set anew before every test and removed afterwards.
class RouterBefehl : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Ordner = fs::temp_directory_path() / ("brisomat-router-" + std::to_string(::getpid()));
        fs::create_directories(Ordner);
    }
    static void TearDownTestSuite() { fs::remove_all(Ordner); }
    // The last argument 1 overwrites an existing value. Without it a leftover password would stay
    // in force.
    void SetUp() override { ::setenv("BRISOMAT_ROUTER_PASSWORD", fixture::RouterKennwort, 1); }
    void TearDown() override { ::unsetenv("BRISOMAT_ROUTER_PASSWORD"); }
    // The third argument names the file that becomes standard input. With /dev/null a command that
    // reads it meets the end of input at once instead of waiting for the terminal.
    static fixture::TCliErgebnis Aufruf(const std::string& argumente,
                                        const std::string& eingabe = "/dev/null") {
        return fixture::CliAufruf(argumente, Ordner, eingabe);
    }
    static std::string Zugang(const fixture::TFakeRouter& router) {
        return "--router " + router.HttpAdresse() + " --user " + fixture::RouterBenutzer;
    }
    // The search goes on one character after each hit, so overlapping hits count too: "aa" is
    // found twice in "aaa".
    static std::size_t Anzahl(const std::string& text, const std::string& teil) {
        std::size_t n = 0;
        for (auto i = text.find(teil); i != std::string::npos; i = text.find(teil, i + 1))
            ++n;
        return n;
    }
    static inline fs::path Ordner;
};

TEST_F(RouterBefehl, CheckListsEveryStepAndThePhones) {
    fixture::TFakeRouter router(Ordner);
    ASSERT_TRUE(router.Laeuft());
    const auto r = Aufruf("router-check " + Zugang(router));
    EXPECT_EQ(r.Status, 0) << r.Fehler;
    // The whole output is compared, which fixes the order of the steps as well. The literal is
    // split after \xBC because a hex escape takes in every hex digit that follows, and the "c" of
    // "che" is one.
    EXPECT_EQ(r.Aus, "ok\tdescription\nok\tservice\nok\tlogin\nok\tdial-help\nok\tphones\n"
                     "phone\t1\tWohnzimmer\nphone\t2\tK\xC3\xBC"
                     "che\n");
    // The description file alone, no service descriptions.
    EXPECT_EQ(Anzahl(router.Protokoll(), "GET "), 1u) << router.Protokoll();
}

TEST_F(RouterBefehl, CheckStopsAtTheFirstFaultNamingWhatToChange) {
    struct Fall {
        std::vector<std::string> Router;
        std::string Kennwort;
        const char* Zeilen; // the lines before the fault
        const char* Fault;  // "fault TAB step TAB" and a part of the message
    };
    // These are the lines of the steps that succeed before the fault. A fault at the login step
    // comes after two of them, one at the dial-help step after three.
    const char* bisLogin = "ok\tdescription\nok\tservice\n";
    const char* bisWaehlhilfe = "ok\tdescription\nok\tservice\nok\tlogin\n";
    const std::string ue = "\xC3\xBC";
    // The rows show which router action stands behind which step: a refused X_AVM-DE_GetPhonePort
    // is reported as a login fault, a refused X_AVM-DE_DialGetConfig as a dial-help fault. An
    // empty dial phone gives the same message as error 820.
    const Fall faelle[] = {
        {{}, "falsch", bisLogin, "fault\tlogin\tBenutzername oder Kennwort sind falsch"},
        {{"--fault", "X_AVM-DE_GetPhonePort=401"},
         "geheim",
         bisLogin,
         "fault\tlogin\tDer Router verweigert den Zugriff (Fehler 401)"},
        {{"--fault", "X_AVM-DE_GetPhonePort=606"},
         "geheim",
         bisLogin,
         "fault\tlogin\tDer Router verweigert den Zugriff (Fehler 606)"},
        {{"--throttle"}, "geheim", bisLogin, "fault\tlogin\tDer Router nimmt nach zu vielen"},
        {{"--fault", "X_AVM-DE_DialGetConfig=820"},
         "geheim",
         bisWaehlhilfe,
         "fault\tdial-help\tDie W\xC3\xA4hlhilfe des Routers ist ausgeschaltet"},
        {{"--dial-phone", ""},
         "geheim",
         bisWaehlhilfe,
         "fault\tdial-help\tDie W\xC3\xA4hlhilfe des Routers ist ausgeschaltet"},
        {{"--phones", "", "--dial-phone", "Wohnzimmer"},
         "geheim",
         "ok\tdescription\nok\tservice\nok\tlogin\nok\tdial-help\n",
         "fault\tphones\tAm Router ist kein Telefon eingerichtet"},
        {{"--no-voip"}, "geheim", "ok\tdescription\n", "fault\tservice\tDer Router bietet keine"},
    };
    for (const Fall& f : faelle) {
        // The fault is chosen by the router's start arguments, so each row needs a router of its
        // own.
        fixture::TFakeRouter router(Ordner, f.Router);
        ::setenv("BRISOMAT_ROUTER_PASSWORD", f.Kennwort.c_str(), 1);
        const auto r = Aufruf("router-check " + Zugang(router));
        EXPECT_EQ(r.Status, 1) << f.Fault;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(r.Aus.rfind(f.Zeilen, 0), 0u) << r.Aus;
        // The fault must begin right where the expected lines end. For bisLogin that is 15 + 11
        // characters, so position 26.
        EXPECT_EQ(r.Aus.find(f.Fault), std::string(f.Zeilen).size()) << r.Aus;
        // One newline more than the good steps have means that the check printed the fault on a
        // single line and nothing after it.
        EXPECT_EQ(Anzahl(r.Aus, "\n"), Anzahl(f.Zeilen, "\n") + 1) << r.Aus;
    }
}

TEST_F(RouterBefehl, AWrongPasswordIsTriedOnceOnly) {
    fixture::TFakeRouter router(Ordner);
    ::setenv("BRISOMAT_ROUTER_PASSWORD", "falsch", 1);
    EXPECT_EQ(Aufruf("router-hangup " + Zugang(router)).Status, 1);
    // The first request is challenged, the one answer refused, and no second answer follows.
    EXPECT_EQ(Anzahl(router.Protokoll(), "refused X_AVM-DE_DialHangup"), 1u) << router.Protokoll();
    // The log writes a hang-up that was carried out as "hangup" on a line end. The refused entry
    // has a capital H and does not match.
    EXPECT_EQ(Anzahl(router.Protokoll(), "hangup\n"), 0u);
}

TEST_F(RouterBefehl, DialsTheDialStringOnThePhoneAndHangsUp) {
    fixture::TFakeRouter router(Ordner);
    // The number comes from the dial-string command itself, so the test also shows that
    // router-dial takes that command's output as it is.
    const auto waehlstring =
        Aufruf("dial-string --outside-line 0 --prefix 01013 --area 030 --number '123 45 67'");
    ASSERT_EQ(waehlstring.Status, 0);
    // Cuts off the final newline, leaving the 16 digits 0010130301234567.
    const std::string nummer = waehlstring.Aus.substr(0, waehlstring.Aus.size() - 1);
    // The password from standard input wins over the environment's.
    const fs::path kennwort = Ordner / "kennwort.txt";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the command reads it.
    std::ofstream(kennwort) << fixture::RouterKennwort << "\n";
    ::setenv("BRISOMAT_ROUTER_PASSWORD", "falsch", 1);
    auto r = Aufruf("router-dial " + Zugang(router) +
                        " --password-stdin --phone 'K\xC3\xBC"
                        "che' " +
                        nummer,
                    kennwort.string());
    EXPECT_EQ(r.Status, 0) << r.Fehler;
    EXPECT_EQ(r.Aus, "");
    // The hang-up needs the password file as well, since the environment still holds the wrong
    // password.
    r = Aufruf("router-hangup " + Zugang(router) + " --password-stdin", kennwort.string());
    EXPECT_EQ(r.Status, 0) << r.Fehler;
    // The log is fetched once, after both commands, so that the positions found below refer to the
    // same text.
    const std::string protokoll = router.Protokoll();
    const auto telefon = protokoll.find("phone K\xC3\xBC"
                                        "che\n");
    const auto gewaehlt = protokoll.find("dial " + nummer +
                                         " on K\xC3\xBC"
                                         "che\n");
    // Both entries must exist before their positions are compared. npos is the largest value, so a
    // missing dial entry would otherwise pass the "less than" below.
    ASSERT_NE(telefon, std::string::npos) << protokoll;
    ASSERT_NE(gewaehlt, std::string::npos) << protokoll;
    EXPECT_LT(telefon, gewaehlt);
    // The search starts at the dial entry, so only a hang-up that follows the call counts.
    EXPECT_NE(protokoll.find("hangup\n", gewaehlt), std::string::npos);
}

TEST_F(RouterBefehl, DialRefusalsAndFaults) {
    // The router would answer every dial request with error 820. Rows whose string is refused
    // beforehand must not get that far.
    fixture::TFakeRouter router(Ordner, {"--fault", "X_AVM-DE_DialNumber=820"});
    struct Fall {
        std::string Argumente;
        int Status;
        const char* Meldung;
    };
    // Refused strings and the router's own fault both end with status 1, so the messages and the
    // log count after the loop tell them apart. Status 2 is for a wrong command line, which
    // includes a password given as an option.
    const Fall faelle[] = {
        {"0301234a", 1, "enth\xC3\xA4lt das Zeichen \"a\""},
        {"0301,234", 1, "enth\xC3\xA4lt das Zeichen \",\""},
        {std::string(256, '1'), 1, "l\xC3\xA4nger als 255 Zeichen"},
        {"0301234", 1, "W\xC3\xA4hlhilfe verwenden"},
        {"", 2, "router-dial needs one DIALSTRING"},
        {"--password geheim 0301234", 2, "unknown"},
    };
    for (const Fall& f : faelle) {
        const auto r = Aufruf("router-dial " + Zugang(router) + " " + f.Argumente);
        EXPECT_EQ(r.Status, f.Status) << f.Argumente;
        EXPECT_NE(r.Fehler.find(f.Meldung), std::string::npos) << r.Fehler;
    }
    // Only the string the router may dial reached it.
    EXPECT_EQ(Anzahl(router.Protokoll(), "fault X_AVM-DE_DialNumber"), 1u) << router.Protokoll();
}

TEST_F(RouterBefehl, ARouterThatNeverAnswersTimesOut) {
    fixture::TFakeRouter router(Ordner);
    // No user is passed, because the check already fails at the description, before any login.
    const auto r = Aufruf("router-check --router " + router.StummeAdresse() + " --timeout 300");
    EXPECT_EQ(r.Status, 1);
    // The fault has to be the very first line, with no "ok" step before it.
    EXPECT_EQ(r.Aus.rfind("fault\tdescription\tDer Router hat nicht rechtzeitig geantwortet", 0),
              0u)
        << r.Aus;
}

TEST_F(RouterBefehl, HttpsAcceptsThePinnedCertificateOnly) {
    // Made for another name than the address it is reached by.
    const std::string abdruck = fixture::ZertifikatErzeugen(Ordner, "a-", "router.example");
    // Both certificates carry the same name, so only the fingerprint can tell them apart. The
    // router serves the first one; the second is used for its fingerprint alone.
    const std::string anderer = fixture::ZertifikatErzeugen(Ordner, "b-", "router.example");
    // An empty fingerprint would be found in any output and make the later search for it
    // meaningless.
    ASSERT_FALSE(abdruck.empty());
    fixture::TFakeRouter router(Ordner, {"--cert", (Ordner / "a-cert.pem").string(), "--key",
                                         (Ordner / "a-key.pem").string()});
    const std::string zugang = "--router " + router.HttpsAdresse() + " --user brisomat";
    auto r = Aufruf("router-check " + zugang + " --fingerprint " + abdruck);
    EXPECT_EQ(r.Status, 0) << r.Aus << r.Fehler;
    EXPECT_NE(r.Aus.find("ok\tphones\n"), std::string::npos);

    // Without a fingerprint the check fails at its first step, but the output must contain the
    // certificate's fingerprint, which can then be passed with --fingerprint.
    r = Aufruf("router-check " + zugang);
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Aus.find("fault\tdescription\tDas Zertifikat des Routers ist noch nicht"),
              std::string::npos)
        << r.Aus;
    EXPECT_NE(r.Aus.find(abdruck), std::string::npos) << r.Aus;

    // With the other certificate's fingerprint the command must give up before the number leaves
    // it, so the log may hold no dial entry.
    r = Aufruf("router-dial " + zugang + " --fingerprint " + anderer + " 0301234");
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Fehler.find("anderes Zertifikat"), std::string::npos) << r.Fehler;
    EXPECT_EQ(router.Protokoll().find("dial "), std::string::npos);
}

TEST_F(RouterBefehl, MonitorPrintsEventsAcrossSplitReadsAndSkipsGarbage) {
    const fs::path strom = Ordner / "monitor.txt";
    std::ofstream(strom, std::ios::binary)
        << "16.12.26 17:05:09;CALL;0;11;0301234567;01013030555;SIP0;\r\n"
           "nonsense;;\r\n"
           "16.12.26 17:05:12;RING;1;0301111;0302222;SIP1;\r\n"
           "16.12.26 17:05:20;CONNECT;0;11;01013030555;\r\n"
           "16.12.26 17:06:20;DISCONNECT;0;60;\r\n";
    fixture::TFakeRouter router(Ordner, {"--monitor", strom.string()});
    const std::string ziel =
        "router-monitor --router 127.0.0.1 --port " + std::to_string(router.MonitorPort());
    // The unreadable line does not count towards the three events: CALL, RING and CONNECT are
    // printed, and the command ends before it prints DISCONNECT.
    auto r = Aufruf(ziel + " --count 3");
    EXPECT_EQ(r.Status, 0) << r.Fehler;
    // The date 16.12.26 is turned round to 2026-12-16, and the semicolon that ends each line does
    // not produce an empty last column.
    EXPECT_EQ(r.Aus, "2026-12-16 17:05:09\tCALL\t0\t11\t0301234567\t01013030555\tSIP0\n"
                     "2026-12-16 17:05:12\tRING\t1\t0301111\t0302222\tSIP1\n"
                     "2026-12-16 17:05:20\tCONNECT\t0\t11\t01013030555\n");
    // The skipped line is named on standard error, which keeps standard output to events alone.
    EXPECT_NE(r.Fehler.find("nonsense;;"), std::string::npos) << r.Fehler;

    // A port where nobody listens: the monitor is off.
    const int frei = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so bind lets the system pick a free one and getsockname reads it back.
    // Once the socket is closed, a connection to that port is refused.
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t laenge = sizeof adresse;
    ::bind(frei, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse);
    ::getsockname(frei, reinterpret_cast<sockaddr*>(&adresse), &laenge);
    ::close(frei);
    // The port is stored in network byte order and has to be converted before it is printed as a
    // number.
    r = Aufruf("router-monitor --router 127.0.0.1 --port " +
               std::to_string(ntohs(adresse.sin_port)));
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Fehler.find("#96*5*"), std::string::npos) << r.Fehler;
}

} // namespace
} // namespace brisomat
