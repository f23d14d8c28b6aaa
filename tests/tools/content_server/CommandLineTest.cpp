/*
 * Checks the content server's command line at two levels: the parser called in process, and the
 * built program run as a child process. The child tests start the program with Spawn, read its
 * output from a pipe and then collect its exit status with ExitCode. The test owns the read end
 * that Spawn hands back and closes it itself.
 */
#include "tools/content_server/CommandLine.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "tests/support/TempDir.h"

extern char** environ;

using contentserver::CommandLine;

namespace {

TEST(ContentServerCommandLineTest, ReadsFolderPortAndFaults) {
    // The one argument that belongs to no switch is the folder. In "/b.ab=512:20" the part before
    // "=" is the path, and the two numbers become a = 512 and b = 20.
    auto c = CommandLine::Parse({"--port", "0", "--status", "/a.ab=404", "--slow", "/b.ab=512:20", "--corrupt",
                                 "/c.ab", "--truncate", "d=3", "content"});
    EXPECT_EQ(c.root, "content");
    EXPECT_EQ(c.port, 0);
    ASSERT_EQ(c.faults.size(), 4u);
    EXPECT_EQ(c.faults[0].kind, "status");
    EXPECT_EQ(c.faults[0].path, "/a.ab");
    EXPECT_EQ(c.faults[0].a, 404);
    EXPECT_EQ(c.faults[1].a, 512);
    EXPECT_EQ(c.faults[1].b, 20);
    EXPECT_EQ(c.faults[2].kind, "corrupt");
    // The path is kept as typed, without a leading slash being added.
    EXPECT_EQ(c.faults[3].path, "d");
}

TEST(ContentServerCommandLineTest, BadSwitchesAreClearErrors) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{}, "no folder to serve"},
        {{"--bogus", "x"}, "unknown option \"--bogus\""},
        {{"--port", "http", "x"}, "--port must be a whole number from 0 to 65535"},
        {{"--port", "70000", "x"}, "--port must be a whole number"},
        {{"--port"}, "--port needs a value"},
        {{"--status", "/a", "x"}, "--status expects PATH=VALUE"},
        {{"--status", "/a=99", "x"}, "the status of --status must be a whole number from 100 to 599"},
        {{"--slow", "/a=10", "x"}, "--slow expects PATH=BYTES:MILLISECONDS"},
        {{"a", "b"}, "more than one folder"},
    };
    // The expected text only has to occur somewhere in the message, so a case may give just its
    // beginning. An exception of another type is not caught here and fails the test.
    for (const Case& c : cases) {
        try {
            CommandLine::Parse(c.args);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// Runs the tool with its output on a pipe; returns the pid.
pid_t Spawn(const std::vector<std::string>& args, int& out) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output and standard error share the pipe, so usage text, log lines and error
    // messages arrive in one stream.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<std::string> all{LK_CONTENT_SERVER_EXE};
    all.insert(all.end(), args.begin(), args.end());
    // These pointers lead into the strings of `all`, so they are taken only once it is complete;
    // adding to it later could move the strings.
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its own write end, or ReadAll would never see the end of the stream
    // after the child exits.
    close(fds[1]);
    out = fds[0];
    return pid;
}

// Reads one byte at a time so that nothing after the newline is taken from the pipe; the next call
// starts at the next line.
std::string ReadLine(int fd) {
    std::string line;
    char ch;
    while (read(fd, &ch, 1) == 1 && ch != '\n') line += ch;
    return line;
}

// Blocks until the write end is closed, so it suits runs that end by themselves, not a server that
// keeps running.
std::string ReadAll(int fd) {
    std::string all;
    char buf[512];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) all.append(buf, static_cast<size_t>(n));
    return all;
}

// Waits for the child and reaps it, so call it once per pid. A child ended by a signal gives -1.
int ExitCode(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ContentServerToolTest, HelpAndBadOptions) {
    int out = -1;
    pid_t help = Spawn({"--help"}, out);
    ASSERT_GT(help, 0);
    // The output is drained before the wait, so the child cannot block on a full pipe while the
    // test waits for it to exit.
    std::string text = ReadAll(out);
    close(out);
    EXPECT_EQ(ExitCode(help), 0);
    EXPECT_NE(text.find("usage: larkmoor-content-server"), std::string::npos);

    pid_t bad = Spawn({"--port", "-1", "x"}, out);
    ASSERT_GT(bad, 0);
    text = ReadAll(out);
    close(out);
    EXPECT_EQ(ExitCode(bad), 2);
    EXPECT_NE(text.find("larkmoor-content-server: --port must be"), std::string::npos) << text;
}

TEST(ContentServerToolTest, PrintsItsAddressFirstAndServesUntilTerminated) {
    lktest::TempDir dir;
    dir.Write("AssetBundles/version.bytes", "1.0.0\n1.0.1\n3");
    int out = -1;
    pid_t pid = Spawn({"--status", "/AssetBundles/gone.ab=410", dir.path().string()}, out);
    ASSERT_GT(pid, 0);
    // This read also waits for start-up: the port is not known until the server has printed its
    // address.
    std::string first = ReadLine(out);
    ASSERT_EQ(first.rfind("http://127.0.0.1:", 0), 0u) << first;
    int port = std::stoi(first.substr(std::string("http://127.0.0.1:").size()));

    httplib::Client client("127.0.0.1", port);
    auto ok = client.Get("/AssetBundles/version.bytes");
    auto gone = client.Get("/AssetBundles/gone.ab");
    std::string line1 = ReadLine(out), line2 = ReadLine(out);
    kill(pid, SIGTERM);
    int code = ExitCode(pid);
    close(out);

    // Checked only after the child is stopped and reaped, so a failed request does not leave it
    // running.
    ASSERT_TRUE(ok && gone);
    EXPECT_EQ(ok->body, "1.0.0\n1.0.1\n3");
    EXPECT_EQ(gone->status, 410);
    EXPECT_EQ(line1, "GET /AssetBundles/version.bytes 200 in-flight=1");
    // The first answer may not have been counted out yet when the second request arrives.
    EXPECT_TRUE(line2 == "GET /AssetBundles/gone.ab 410 in-flight=1" || line2 == "GET /AssetBundles/gone.ab 410 in-flight=2")
        << line2;
    // ExitCode would give -1 if SIGTERM had killed the process, so 0 shows that the server caught
    // the signal and ended normally.
    EXPECT_EQ(code, 0);
}

}  // namespace
