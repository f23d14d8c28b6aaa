#include "platform/lua/RapidJsonModule.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "platform/lua/LuaEnv.h"

// Tables and JSON:
// - A table whose metatable has __jsontype = "array" or "object" is encoded as that kind
//   (rapidjson.array(t) / rapidjson.object(t) set such a metatable; decode gives every array
//   and object one, so "[]" and "{}" survive a round trip).
// - Otherwise a table whose keys are exactly the integers 1..n, n > 0, is an array; every other
//   table, the empty one included, is an object. Number keys of an object become their text.
// - rapidjson.null (a light userdata) stands for JSON null; decode gives it for null, so arrays
//   keep their length and objects their keys.
// - Numbers with an exact integral value are written as integers, others in shortest form;
//   decoded numbers are Lua numbers (integers beyond 2^53 lose precision). The reader hands
//   numbers over as their text and std::from_chars rounds them, because the packaged reader's
//   own full-precision path goes wrong on long mantissas near the subnormal range.
// - Nesting deeper than 512 levels, a table that contains itself, NaN or infinity and values
//   that JSON cannot hold give nil and a message, as does text that is not JSON.

namespace lua {

namespace {

constexpr size_t kMaxDepth = 512;
const char kNull = 0;

enum Upvalue { kNullUp = 1, kArrayUp = 2, kObjectUp = 3 };

enum class Kind { Unmarked, Array, Object };

Kind MarkedKind(lua_State* L, int idx) {
    if (!lua_getmetatable(L, idx)) return Kind::Unmarked;
    lua_pushliteral(L, "__jsontype");
    lua_rawget(L, -2);
    Kind k = Kind::Unmarked;
    if (lua_type(L, -1) == LUA_TSTRING) {
        std::string t = lua_tostring(L, -1);
        if (t == "array") k = Kind::Array;
        if (t == "object") k = Kind::Object;
    }
    lua_pop(L, 2);
    return k;
}

// Keys exactly 1..n with n > 0.
bool IsSequence(lua_State* L, int idx, size_t& n) {
    size_t count = 0;
    double max = 0;
    lua_pushnil(L);
    while (lua_next(L, idx)) {
        lua_pop(L, 1);
        double k = lua_type(L, -1) == LUA_TNUMBER ? lua_tonumber(L, -1) : 0;
        if (k < 1 || k != std::floor(k)) {
            lua_pop(L, 1);
            return false;
        }
        if (k > max) max = k;
        ++count;
    }
    n = count;
    return count > 0 && max == static_cast<double>(count);
}

bool KeyText(lua_State* L, int idx, std::string& out) {
    if (lua_type(L, idx) == LUA_TSTRING) {
        size_t len = 0;
        const char* s = lua_tolstring(L, idx, &len);
        out.assign(s, len);
        return true;
    }
    if (lua_type(L, idx) != LUA_TNUMBER) return false;
    double d = lua_tonumber(L, idx);
    char buf[64];
    if (d == std::floor(d) && std::fabs(d) < 9.2e18)
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(d));
    else
        std::snprintf(buf, sizeof buf, "%.14g", d);
    out = buf;
    return true;
}

template <typename W>
class Encoder {
public:
    Encoder(lua_State* L, W& w, bool sortKeys) : L_(L), w_(w), sortKeys_(sortKeys) {}

    bool Encode(int idx, size_t depth) {
        switch (lua_type(L_, idx)) {
            case LUA_TNIL: return w_.Null();
            case LUA_TBOOLEAN: return w_.Bool(lua_toboolean(L_, idx) != 0);
            case LUA_TNUMBER: return Number(lua_tonumber(L_, idx));
            case LUA_TSTRING: {
                size_t len = 0;
                const char* s = lua_tolstring(L_, idx, &len);
                return w_.String(s, static_cast<rapidjson::SizeType>(len));
            }
            case LUA_TLIGHTUSERDATA:
                if (lua_touserdata(L_, idx) == &kNull) return w_.Null();
                break;
            case LUA_TTABLE: return Table(idx, depth + 1);
            default: break;
        }
        return Fail(std::string("cannot encode a ") + luaL_typename(L_, idx) + " value");
    }

    const std::string& Error() const { return error_; }

private:
    bool Number(double d) {
        if (!std::isfinite(d)) return Fail("cannot encode NaN or infinity");
        if (d == std::trunc(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
            return w_.Int64(static_cast<int64_t>(d));
        return w_.Double(d);
    }

    bool Table(int idx, size_t depth) {
        if (depth > kMaxDepth) return Fail("nesting deeper than 512 levels");
        const void* self = lua_topointer(L_, idx);
        for (const void* p : path_)
            if (p == self) return Fail("cannot encode a table that contains itself");
        if (!lua_checkstack(L_, 6)) return Fail("nesting too deep for the Lua stack");
        path_.push_back(self);
        Kind kind = MarkedKind(L_, idx);
        size_t n = 0;
        bool ok;
        if (kind == Kind::Array)
            ok = Array(idx, lua_objlen(L_, idx), depth);
        else if (kind == Kind::Unmarked && IsSequence(L_, idx, n))
            ok = Array(idx, n, depth);
        else
            ok = Object(idx, depth);
        path_.pop_back();
        return ok;
    }

    bool Array(int idx, size_t n, size_t depth) {
        w_.StartArray();
        for (size_t i = 1; i <= n; ++i) {
            lua_rawgeti(L_, idx, static_cast<int>(i));
            bool ok = Encode(lua_gettop(L_), depth);
            lua_pop(L_, 1);
            if (!ok) return false;
        }
        return w_.EndArray();
    }

    bool Member(const std::string& key, int valueIdx, size_t depth) {
        w_.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        return Encode(valueIdx, depth);
    }

    bool Object(int idx, size_t depth) {
        w_.StartObject();
        std::string key;
        if (!sortKeys_) {
            lua_pushnil(L_);
            while (lua_next(L_, idx)) {
                if (!KeyText(L_, lua_gettop(L_) - 1, key)) return BadKey(lua_gettop(L_) - 1);
                if (!Member(key, lua_gettop(L_), depth)) {
                    lua_pop(L_, 2);
                    return false;
                }
                lua_pop(L_, 1);
            }
            return w_.EndObject();
        }
        // Sorted: gather the keys' texts, then look each value up by its original key.
        std::vector<std::string> texts;
        lua_newtable(L_);  // text -> original key
        const int keys = lua_gettop(L_);
        lua_pushnil(L_);
        while (lua_next(L_, idx)) {
            lua_pop(L_, 1);
            if (!KeyText(L_, lua_gettop(L_), key)) return BadKey(lua_gettop(L_));
            texts.push_back(key);
            lua_pushlstring(L_, key.data(), key.size());
            lua_pushvalue(L_, -2);
            lua_rawset(L_, keys);
        }
        std::sort(texts.begin(), texts.end());
        for (const std::string& t : texts) {
            lua_pushlstring(L_, t.data(), t.size());
            lua_rawget(L_, keys);
            lua_rawget(L_, idx);
            bool ok = Member(t, lua_gettop(L_), depth);
            lua_pop(L_, 1);
            if (!ok) return false;
        }
        lua_pop(L_, 1);
        return w_.EndObject();
    }

    bool BadKey(int keyIdx) { return Fail(std::string("cannot encode a table key of type ") + luaL_typename(L_, keyIdx)); }

    bool Fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
        return false;
    }

    lua_State* L_;
    W& w_;
    bool sortKeys_;
    std::vector<const void*> path_;
    std::string error_;
};

bool OptionFlag(lua_State* L, int opts, const char* name) {
    if (!lua_istable(L, opts)) return false;
    lua_getfield(L, opts, name);
    bool on = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return on;
}

template <typename W>
bool EncodeWith(lua_State* L, bool sortKeys, std::string& out, std::string& err) {
    rapidjson::StringBuffer buffer;
    W writer(buffer);
    Encoder<W> enc(L, writer, sortKeys);
    if (!enc.Encode(1, 0)) {
        err = enc.Error().empty() ? "cannot encode the value" : enc.Error();
        return false;
    }
    out.assign(buffer.GetString(), buffer.GetSize());
    return true;
}

// rapidjson.encode(value [, {pretty = bool, sort_keys = bool}]) -> text | nil, message
int Encode(lua_State* L) {
    if (!lua_isnoneornil(L, 2) && !lua_istable(L, 2)) {
        lua_pushnil(L);
        lua_pushfstring(L, "rapidjson.encode: options must be a table, got %s", luaL_typename(L, 2));
        return 2;
    }
    const bool pretty = OptionFlag(L, 2, "pretty");
    const bool sortKeys = OptionFlag(L, 2, "sort_keys");
    lua_settop(L, 1);
    std::string out, err;
    bool ok = pretty ? EncodeWith<rapidjson::PrettyWriter<rapidjson::StringBuffer>>(L, sortKeys, out, err)
                     : EncodeWith<rapidjson::Writer<rapidjson::StringBuffer>>(L, sortKeys, out, err);
    lua_settop(L, 1);
    if (!ok) {
        lua_pushnil(L);
        err = "rapidjson.encode: " + err;
        lua_pushlstring(L, err.data(), err.size());
        return 2;
    }
    lua_pushlstring(L, out.data(), out.size());
    return 1;
}

// A JSON number's text as the nearest double. Numbers below the smallest subnormal become a zero
// of their sign; false when the magnitude is too large for a double.
bool NumberFromText(const char* s, size_t n, double& out) {
    const char* end = s + n;
    auto r = std::from_chars(s, end, out);
    if (r.ec == std::errc() && r.ptr == end) return true;
    if (r.ec != std::errc::result_out_of_range) return false;
    // Out of range either way: the position of the first significant digit against the decimal
    // point tells overflow from underflow.
    const bool negative = *s == '-';
    const char* p = negative ? s + 1 : s;
    long long lead = 0;  // decimal exponent of the first non-zero digit
    bool seenPoint = false, found = false;
    long long digitsBeforePoint = 0, zerosAfterPoint = 0;
    for (; p < end && *p != 'e' && *p != 'E'; ++p) {
        if (*p == '.') {
            seenPoint = true;
            continue;
        }
        if (!found && *p != '0') {
            found = true;
            lead = seenPoint ? -(zerosAfterPoint + 1) : 0;
        }
        if (!seenPoint) {
            if (found) ++digitsBeforePoint;
        } else if (!found) {
            ++zerosAfterPoint;
        }
    }
    if (!found) {  // every digit zero: not out of range, but keep it sound
        out = negative ? -0.0 : 0.0;
        return true;
    }
    if (digitsBeforePoint > 0) lead = digitsBeforePoint - 1;
    long long exponent = 0;
    if (p < end) {
        ++p;
        bool expNegative = false;
        if (p < end && (*p == '+' || *p == '-')) expNegative = *p++ == '-';
        for (; p < end; ++p) exponent = std::min<long long>(exponent * 10 + (*p - '0'), 1LL << 40);
        if (expNegative) exponent = -exponent;
    }
    if (lead + exponent >= 0) return false;
    out = negative ? -0.0 : 0.0;
    return true;
}

// Builds Lua values on the stack as the reader reports them.
class Builder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Builder> {
public:
    explicit Builder(lua_State* L) : L_(L) {}

    bool Null() {
        lua_pushvalue(L_, lua_upvalueindex(kNullUp));
        return Put();
    }
    bool Bool(bool b) {
        lua_pushboolean(L_, b ? 1 : 0);
        return Put();
    }
    bool Int(int i) { return Num(i); }
    bool Uint(unsigned u) { return Num(u); }
    bool Int64(int64_t i) { return Num(static_cast<double>(i)); }
    bool Uint64(uint64_t u) { return Num(static_cast<double>(u)); }
    bool Double(double d) { return Num(d); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool) {
        double d = 0;
        if (!NumberFromText(s, n, d)) {
            tooBig = true;
            return false;
        }
        return Num(d);
    }
    bool String(const char* s, rapidjson::SizeType n, bool) {
        lua_pushlstring(L_, s, n);
        return Put();
    }
    bool StartObject() { return Open(0, kObjectUp); }
    bool Key(const char* s, rapidjson::SizeType n, bool) {
        lua_pushlstring(L_, s, n);
        return true;
    }
    bool EndObject(rapidjson::SizeType) { return Close(); }
    bool StartArray() { return Open(1, kArrayUp); }
    bool EndArray(rapidjson::SizeType) { return Close(); }

    bool tooDeep = false;
    bool noStack = false;
    bool tooBig = false;

private:
    bool Num(double d) {
        lua_pushnumber(L_, d);
        return Put();
    }
    bool Open(int firstIndex, int marker) {
        if (next_.size() >= kMaxDepth) {
            tooDeep = true;
            return false;
        }
        if (!lua_checkstack(L_, 4)) {
            noStack = true;
            return false;
        }
        lua_newtable(L_);
        lua_pushvalue(L_, lua_upvalueindex(marker));
        lua_setmetatable(L_, -2);
        next_.push_back(firstIndex);
        return true;
    }
    bool Close() {
        next_.pop_back();
        return Put();
    }
    // The value on top goes into the open container; the root stays on the stack.
    bool Put() {
        if (next_.empty()) return true;
        int& n = next_.back();
        if (n == 0)
            lua_rawset(L_, -3);
        else
            lua_rawseti(L_, -2, n++);
        return true;
    }

    lua_State* L_;
    std::vector<int> next_;  // per open container: the next array index, 0 for an object
};

// The end of the JSON number token at `p` (p itself when none starts there).
const char* NumberTokenEnd(const char* p, const char* end) {
    const char* q = p;
    if (q < end && *q == '-') ++q;
    if (q >= end || *q < '0' || *q > '9') return p;
    auto digits = [&] {
        const char* start = q;
        while (q < end && *q >= '0' && *q <= '9') ++q;
        return q != start;
    };
    digits();
    if (q < end && *q == '.') {
        ++q;
        if (!digits()) return p;
    }
    if (q < end && (*q == 'e' || *q == 'E')) {
        ++q;
        if (q < end && (*q == '+' || *q == '-')) ++q;
        if (!digits()) return p;
    }
    return q;
}

// `v` written in exactly `width` characters as a JSON number, its exponent padded with zeros.
bool WriteNumberInWidth(double v, size_t width, char* out) {
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    if (r.ec != std::errc()) return false;
    std::string_view text(buf, static_cast<size_t>(r.ptr - buf));
    size_t e = text.find('e');
    std::string_view mantissa = text.substr(0, e), exponent = text.substr(e + 2);
    const char sign = text[e + 1];
    if (mantissa.size() + 2 + exponent.size() > width) return false;
    size_t pad = width - mantissa.size() - 2 - exponent.size();
    char* o = std::copy(mantissa.begin(), mantissa.end(), out);
    *o++ = 'e';
    *o++ = sign;
    o = std::fill_n(o, pad, '0');
    std::copy(exponent.begin(), exponent.end(), o);
    return true;
}

// Rewrites, outside strings, each number a double holds into a form of the same length that the
// reader's range check takes; offsets stay as they were. False when nothing changed.
bool RewriteNumbersInRange(std::string& text) {
    bool changed = false;
    char* p = text.data();
    char* const end = p + text.size();
    while (p < end) {
        if (*p == '"') {
            for (++p; p < end && *p != '"'; ++p)
                if (*p == '\\') ++p;
            ++p;
            continue;
        }
        const char* tokenEnd = NumberTokenEnd(p, end);
        if (tokenEnd == p) {
            ++p;
            continue;
        }
        const size_t n = static_cast<size_t>(tokenEnd - p);
        double v = 0;
        if (n > 24 || std::find_if(p, p + n, [](char c) { return c == 'e' || c == 'E'; }) != p + n)
            if (NumberFromText(p, n, v) && WriteNumberInWidth(v, n, p)) changed = true;
        p += n;
    }
    return changed;
}

class Builder;
bool Finish(const rapidjson::ParseResult& r, const rapidjson::MemoryStream& in, const Builder& builder, size_t len,
            char* err, size_t errSize);

bool DecodeText(lua_State* L, const char* text, size_t len, char* err, size_t errSize) {
    std::string rewritten;
    const int top = lua_gettop(L);
    for (;;) {
        rapidjson::MemoryStream in(text, len);
        Builder builder(L);
        rapidjson::Reader reader;
        rapidjson::ParseResult r =
            reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag>(in, builder);
        // The reader's own range check refuses a few numbers a double holds ("0e400", a long
        // integer part): those are written in an equal-length form it takes, and read again.
        if (!r && r.Code() == rapidjson::kParseErrorNumberTooBig && rewritten.empty()) {
            rewritten.assign(text, len);
            if (RewriteNumbersInRange(rewritten)) {
                lua_settop(L, top);
                text = rewritten.data();
                continue;
            }
        }
        return Finish(r, in, builder, len, err, errSize);
    }
}

bool Finish(const rapidjson::ParseResult& r, const rapidjson::MemoryStream& in, const Builder& builder, size_t len,
            char* err, size_t errSize) {
    if (r && in.Tell() != len) {
        std::snprintf(err, errSize, "rapidjson.decode: unexpected NUL character (at offset %zu)", in.Tell());
        return false;
    }
    if (r) return true;
    const char* what = builder.tooDeep   ? "nesting deeper than 512 levels"
                       : builder.noStack ? "nesting too deep for the Lua stack"
                       : builder.tooBig  ? rapidjson::GetParseError_En(rapidjson::kParseErrorNumberTooBig)
                                         : rapidjson::GetParseError_En(r.Code());
    std::snprintf(err, errSize, "rapidjson.decode: %s (at offset %zu)", what, r.Offset());
    return false;
}

// rapidjson.decode(text) -> value | nil, message
int Decode(lua_State* L) {
    if (lua_type(L, 1) != LUA_TSTRING) {
        lua_pushnil(L);
        lua_pushfstring(L, "rapidjson.decode: string expected, got %s", luaL_typename(L, 1));
        return 2;
    }
    lua_settop(L, 1);
    size_t len = 0;
    const char* text = lua_tolstring(L, 1, &len);
    char err[256] = {0};
    if (DecodeText(L, text, len, err, sizeof err)) return 1;
    lua_settop(L, 1);
    lua_pushnil(L);
    lua_pushstring(L, err);
    return 2;
}

int Mark(lua_State* L, int marker) {
    if (lua_isnoneornil(L, 1)) {
        lua_settop(L, 0);
        lua_newtable(L);
    }
    luaL_checktype(L, 1, LUA_TTABLE);
    lua_settop(L, 1);
    lua_pushvalue(L, lua_upvalueindex(marker));
    lua_setmetatable(L, 1);
    return 1;
}
int MarkArray(lua_State* L) { return Mark(L, kArrayUp); }
int MarkObject(lua_State* L) { return Mark(L, kObjectUp); }

void PushMarker(lua_State* L, const char* kind) {
    lua_createtable(L, 0, 1);
    lua_pushstring(L, kind);
    lua_setfield(L, -2, "__jsontype");
}

}  // namespace

int OpenRapidJson(lua_State* L) {
    lua_createtable(L, 0, 5);
    const int module = lua_gettop(L);
    lua_pushlightuserdata(L, const_cast<char*>(&kNull));
    PushMarker(L, "array");
    PushMarker(L, "object");
    const struct {
        const char* name;
        lua_CFunction fn;
    } fns[] = {{"encode", Encode}, {"decode", Decode}, {"array", MarkArray}, {"object", MarkObject}};
    for (const auto& f : fns) {
        lua_pushvalue(L, module + 1);
        lua_pushvalue(L, module + 2);
        lua_pushvalue(L, module + 3);
        lua_pushcclosure(L, f.fn, 3);
        lua_setfield(L, module, f.name);
    }
    lua_pushvalue(L, module + 1);
    lua_setfield(L, module, "null");
    lua_settop(L, module);
    return 1;
}

void RegisterRapidJson(LuaEnv& env) { env.AddBuiltin("rapidjson", OpenRapidJson); }

}  // namespace lua
