// Opening web addresses: only http(s), never through a shell, and only logged when headless.
#include "platform/system/url_opener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "platform/log/log.h"
#include "platform/store/temp_dir.h"

using namespace engine;

namespace {

// Tries the address filter and the outcomes of Open: headless keeps and logs the address, a
// refused one is logged but not kept, a windowed open hands it to a program, and a program that is
// not there makes it fail. Log checks take Log::NextIndex() before the call and search from that
// index, so lines left by earlier tests cannot satisfy them. The launch test puts a small script
// in the browser's place and reads back what the script recorded.
bool LoggedSince(uint64_t since, const std::string& text) {
    for (const LogLine& line : Log::Lines(since))
        if (line.text == text) return true;
    return false;
}

TEST(UrlOpenerTest, AcceptsOnlyHttpAndHttpsAddressesWithAHost) {
    for (const char* good :
         {"https://example.com/terms", "http://example.com", "HTTPS://Example.com/a?b=c&d=e"})
        EXPECT_TRUE(UrlOpener::IsOpenableAddress(good)) << good;
    // A right scheme is not enough: an empty host, a blank or newline inside the address and a
    // leading space are refused too.
    for (const char* bad : {"", "example.com", "file:///etc/passwd", "javascript:alert(1)",
                            "ftp://example.com", "https://", "https:///path", "https://exa mple.com",
                            "https://example.com\n--x", "mailto:a@b.c", " https://example.com"})
        EXPECT_FALSE(UrlOpener::IsOpenableAddress(bad)) << bad;
}

TEST(UrlOpenerTest, HeadlessLogsAndKeepsTheAddressInsteadOfStartingABrowser) {
    // The program path does not exist, so a launch attempt would make Open return false, as it
    // does in the last test.
    UrlOpener opener(/*headless=*/true, "/nonexistent/browser");
    uint64_t since = Log::NextIndex();
    EXPECT_TRUE(opener.Open("https://example.com/privacy"));
    EXPECT_TRUE(LoggedSince(since, "Open URL: https://example.com/privacy"));
    EXPECT_EQ(opener.opened(), std::vector<std::string>{"https://example.com/privacy"});
}

TEST(UrlOpenerTest, RefusedAddressIsLoggedAndNotKept) {
    UrlOpener opener(/*headless=*/true);
    uint64_t since = Log::NextIndex();
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_TRUE(LoggedSince(
        since, "Refused to open URL (only http and https addresses are opened): file:///etc/passwd"));
    EXPECT_TRUE(opener.opened().empty());
}

TEST(UrlOpenerTest, WithAWindowTheProgramGetsTheAddressAsOneUntouchedArgument) {
    engine::testing::TempDir dir;
    auto script = dir / "fake-browser";
    auto record = dir / "args.txt";
    {
        // The inner scope closes the script before it is launched, so its text is on disk and no
        // writer still holds it.
        std::ofstream out(script);
        // One line per argument, exactly as received.
        out << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << record.string() << "'\n";
    }
    chmod(script.c_str(), 0755);

    UrlOpener opener(/*headless=*/false, script.string());
    // A shell would split this, expand $(...) and run the part after ';'.
    const std::string tricky = "https://example.com/a;touch${IFS}pwned?q=$(id)&x='1'";
    ASSERT_TRUE(opener.Open(tricky));
    // The script runs as a separate process; reading args.txt before it has ended could find the
    // file missing or half written.
    opener.WaitForLaunched();

    std::ifstream in(record);
    std::stringstream got;
    got << in.rdbuf();
    // The script ends each argument with a newline, so an address split in two would show up as an
    // extra line.
    EXPECT_EQ(got.str(), tricky + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
    EXPECT_EQ(opener.opened(), std::vector<std::string>{tricky});
}

TEST(UrlOpenerTest, MissingBrowserProgramIsAnErrorNotACrash) {
    UrlOpener opener(/*headless=*/false, "/nonexistent/verdict-browser");
    uint64_t since = Log::NextIndex();
    EXPECT_FALSE(opener.Open("https://example.com"));
    EXPECT_TRUE(opener.opened().empty());
    bool logged = false;
    for (const LogLine& line : Log::Lines(since)) logged = logged || line.level == LogLevel::kError;
    EXPECT_TRUE(logged);
}

}  // namespace
