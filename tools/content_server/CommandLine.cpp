/*
 * Reads the tool's arguments into a CommandLine and later hands the faults in it to a
 * ContentServer. Parse walks the arguments once, sends fault switches through ParseFault and
 * numbers through Number, and reports bad input by throwing std::invalid_argument. ApplyFaults is
 * a separate step, so the arguments can be checked before there is a server.
 */
#include "tools/content_server/CommandLine.h"

#include <stdexcept>

namespace contentserver {

namespace {

long long Number(const std::string& text, const std::string& what, long long lo, long long hi) {
    size_t used = 0;
    long long v = 0;
    try {
        v = std::stoll(text, &used, 10);
    } catch (const std::exception&) {
        // A failed conversion ends in the range check below, so text that is no number and a
        // number out of range give the same message.
        used = 0;
    }
    // stoll stops at the first character it cannot use, so "80x" leaves used at 2 with size 3 and
    // is refused. Empty text needs its own test because used and size are both 0 there.
    if (text.empty() || used != text.size() || v < lo || v > hi)
        throw std::invalid_argument(what + " must be a whole number from " + std::to_string(lo) + " to " +
                                    std::to_string(hi) + ", not \"" + text + "\"");
    return v;
}

// "PATH=VALUE" split at the last '=' (paths may hold '=' themselves).
std::pair<std::string, std::string> PathAndValue(const std::string& opt, const std::string& arg) {
    auto eq = arg.rfind('=');
    // "/a=b.ab=404" gives the path "/a=b.ab" and the value "404"; an empty path or an empty value
    // is refused.
    if (eq == std::string::npos || eq == 0 || eq + 1 == arg.size())
        throw std::invalid_argument(opt + " expects PATH=VALUE, not \"" + arg + "\"");
    return {arg.substr(0, eq), arg.substr(eq + 1)};
}

FaultSwitch ParseFault(const std::string& opt, const std::string& arg) {
    FaultSwitch f;
    // Dropping the two dashes gives the kind that ApplyFaults compares, so the switch names and
    // the kinds must stay the same words.
    f.kind = opt.substr(2);
    // This switch has no value, so its whole argument is the path, with any '=' in it.
    if (f.kind == "corrupt") {
        f.path = arg;
        return f;
    }
    auto [path, value] = PathAndValue(opt, arg);
    f.path = path;
    if (f.kind == "status") {
        f.a = Number(value, "the status of " + opt, 100, 599);
    } else if (f.kind == "slow") {
        // "/x.ab=1024:50" arrives here as "1024:50" and gives a = 1024 bytes and b = 50
        // milliseconds.
        auto colon = value.find(':');
        if (colon == std::string::npos) throw std::invalid_argument(opt + " expects PATH=BYTES:MILLISECONDS");
        f.a = Number(value.substr(0, colon), "the piece size of " + opt, 1, 1LL << 30);
        f.b = Number(value.substr(colon + 1), "the pause of " + opt, 0, 60000);
    } else {
        // Truncate and drop end up here, and so would any new kind without a branch of its own.
        f.a = Number(value, "the byte count of " + opt, 0, 1LL << 40);
    }
    return f;
}

// A new switch has to be added here, in ParseFault if its value is not a byte count, and in
// ApplyFaults, which passes over a kind it does not know.
bool IsFaultSwitch(const std::string& opt) {
    return opt == "--status" || opt == "--truncate" || opt == "--drop" || opt == "--corrupt" || opt == "--slow";
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine c;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& opt = args[i];
        // Moves i onto the value, so the loop's own ++i then steps past it. The next argument is
        // taken as it stands, even when it begins with a dash.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(opt + " needs a value");
            return args[++i];
        };
        if (opt == "--help" || opt == "-h") {
            c.help = true;
        } else if (opt == "--quiet") {
            c.quiet = true;
        } else if (opt == "--root") {
            c.root = value();
        } else if (opt == "--port") {
            c.port = static_cast<int>(Number(value(), "--port", 0, 65535));
        } else if (IsFaultSwitch(opt)) {
            c.faults.push_back(ParseFault(opt, value()));
        } else if (!opt.empty() && opt[0] == '-') {
            throw std::invalid_argument("unknown option \"" + opt + "\"");
        } else if (c.root.empty()) {
            c.root = opt;
        } else {
            throw std::invalid_argument("more than one folder given (\"" + c.root + "\", \"" + opt + "\")");
        }
    }
    // Checked after the loop because the folder may come anywhere among the switches; --help works
    // without one.
    if (!c.help && c.root.empty()) throw std::invalid_argument("no folder to serve (use --root DIR)");
    return c;
}

// Switches are applied in the order given: different faults on one path add up, and a repeated one
// replaces the earlier value. The narrowing casts rely on the limits that ParseFault has checked.
void CommandLine::ApplyFaults(ContentServer& server) const {
    for (const auto& f : faults) {
        if (f.kind == "status") server.SetStatus(f.path, static_cast<int>(f.a));
        else if (f.kind == "truncate") server.SetTruncate(f.path, static_cast<size_t>(f.a));
        else if (f.kind == "drop") server.SetDrop(f.path, static_cast<size_t>(f.a));
        else if (f.kind == "corrupt") server.SetCorrupt(f.path);
        else if (f.kind == "slow") server.SetSlow(f.path, static_cast<size_t>(f.a), static_cast<int>(f.b));
    }
}

// The limits and the default port are written out here by hand, so a change in Parse or ParseFault
// has to be repeated in this text.
const char* CommandLine::Usage() {
    return "usage: larkmoor-content-server [options] [--root] DIR\n"
           "\n"
           "Serves the files under DIR over HTTP on 127.0.0.1 (GET and HEAD, with Range requests).\n"
           "The first line written is the base address, \"http://127.0.0.1:PORT/\"; then one line per\n"
           "request: method, path, status, range and the number of answers in flight.\n"
           "Runs until interrupted (SIGINT or SIGTERM).\n"
           "\n"
           "options:\n"
           "  --root DIR             the folder to serve\n"
           "  --port N               port to listen on; 0 (the default) lets the system choose\n"
           "  --quiet                no request lines\n"
           "  --help                 this text\n"
           "\n"
           "faults (PATH is the request path, e.g. /AssetBundles/lua.ab, or * for every path;\n"
           "each switch may be repeated):\n"
           "  --status PATH=CODE     answer CODE (100-599) with a short body instead of the file\n"
           "  --truncate PATH=BYTES  serve only the first BYTES bytes, with a matching length\n"
           "  --drop PATH=BYTES      announce the full length, close the connection after BYTES\n"
           "  --corrupt PATH         flip the bits of the middle byte\n"
           "  --slow PATH=BYTES:MS   send pieces of BYTES bytes with a pause of MS milliseconds\n";
}

}  // namespace contentserver
