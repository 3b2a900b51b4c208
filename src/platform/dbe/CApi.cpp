// The C API of include/vazod/dbe.h over the engine. Every C++ error becomes a
// return code and the connection's last error message.

#include "vazod/dbe.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <set>

#include "dbe/Api.h"
#include "dbe/Engine.h"
#include "dbe/Error.h"

using vazod::dbe::Engine;

namespace {

template <typename Fn> int Guard(vazod_dbe_conn *c, Fn &&fn) {
    if (!c || !Engine::Instance().IsLive(c)) return VAZOD_DBE_ERROR;
    c->lastError.clear();
    try {
        return fn();
    } catch (const std::exception &e) {
        c->lastError = e.what();
        return VAZOD_DBE_ERROR;
    }
}

// Handles that only carry the message of a failed connect: the caller reads the
// message and disconnects them. Known by address, never dereferenced unless listed.
std::mutex failedMutex;
std::set<const vazod_dbe_conn *> failedHandles;

vazod_dbe_conn *FailedHandle(const std::string &message) {
    auto *h = new vazod_dbe_conn{nullptr, message};
    std::lock_guard lock(failedMutex);
    failedHandles.insert(h);
    return h;
}

bool IsFailedHandle(const vazod_dbe_conn *c) {
    std::lock_guard lock(failedMutex);
    return failedHandles.count(c) != 0;
}

bool ForgetFailedHandle(const vazod_dbe_conn *c) {
    std::lock_guard lock(failedMutex);
    return failedHandles.erase(c) != 0;
}

int Connect(const char *session, const char *url, vazod_dbe_conn **out) {
    if (!out) return VAZOD_DBE_ERROR;
    *out = nullptr;
    try {
        if (!url) throw vazod::dbe::Error("No database URL");
        *out = Engine::Instance().Connect(url, session ? session : vazod::dbe::kDefaultSession);
        return VAZOD_DBE_OK;
    } catch (const std::exception &e) {
        *out = FailedHandle(e.what());
        return VAZOD_DBE_ERROR;
    }
}

} // namespace

extern "C" {

VAZOD_DBE_API int vazod_dbe_connect(const char *url, vazod_dbe_conn **out) {
    return Connect(nullptr, url, out);
}

VAZOD_DBE_API int vazod_dbe_connect_session(const char *session, const char *url,
                                            vazod_dbe_conn **out) {
    return Connect(session, url, out);
}

VAZOD_DBE_API int vazod_dbe_adopt_native(const char *driver, void *native, vazod_dbe_conn **out) {
    if (!out) return VAZOD_DBE_ERROR;
    *out = nullptr;
    try {
        *out = Engine::Instance().Adopt(driver ? driver : "", native);
        return VAZOD_DBE_OK;
    } catch (const std::exception &e) {
        *out = FailedHandle(e.what());
        return VAZOD_DBE_ERROR;
    }
}

VAZOD_DBE_API int vazod_dbe_exec(vazod_dbe_conn *c, const char *sql) {
    return Guard(c, [&] {
        c->connection->Execute(sql ? sql : "");
        return VAZOD_DBE_OK;
    });
}

VAZOD_DBE_API int vazod_dbe_exec_params(vazod_dbe_conn *c, const char *sql, int n,
                                        const char *const *names, const char *const *values) {
    return Guard(c, [&] {
        auto cursor = c->connection->Prepare(sql ? sql : "");
        for (int i = 0; i < n; ++i) {
            if (!names || !names[i]) throw vazod::dbe::Error("Parameter name missing");
            const char *v = values ? values[i] : nullptr;
            if (!cursor->Bind(names[i], v ? vazod::dbe::Value::Text(v) : vazod::dbe::Value()))
                throw vazod::dbe::Error(std::string("Parameter '") + names[i] + "' not found");
        }
        cursor->Execute();
        while (cursor->Next()) {
        }
        return VAZOD_DBE_OK;
    });
}

VAZOD_DBE_API int vazod_dbe_query_text(vazod_dbe_conn *c, const char *sql, char *buf, size_t len) {
    if (buf && len > 0) buf[0] = '\0';
    return Guard(c, [&] {
        if (!buf || len == 0) throw vazod::dbe::Error("No buffer for the result");
        auto cursor = c->connection->Prepare(sql ? sql : "");
        cursor->Execute();
        if (!cursor->ReturnsRows() || !cursor->Next()) return static_cast<int>(VAZOD_DBE_NO_ROW);
        if (cursor->KindAt(0) == vazod::dbe::Value::Kind::Null)
            return static_cast<int>(VAZOD_DBE_NULL);
        const std::string_view text = cursor->TextAt(0);
        const size_t n = std::min(text.size(), len - 1);
        std::memcpy(buf, text.data(), n);
        buf[n] = '\0';
        cursor->Close();
        return static_cast<int>(n < text.size() ? VAZOD_DBE_TRUNCATED : VAZOD_DBE_OK);
    });
}

VAZOD_DBE_API const char *vazod_dbe_last_error(vazod_dbe_conn *c) {
    if (!c) return "No database connection";
    if (!Engine::Instance().IsLive(c) && !IsFailedHandle(c)) return "Invalid database handle";
    return c->lastError.c_str();
}

VAZOD_DBE_API void vazod_dbe_disconnect(vazod_dbe_conn *c) {
    if (!c) return;
    if (Engine::Instance().IsLive(c))
        Engine::Instance().Disconnect(c);
    else if (ForgetFailedHandle(c))
        delete c;
}

} // extern "C"
