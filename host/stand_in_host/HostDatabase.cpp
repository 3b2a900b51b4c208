#include "HostDatabase.h"

#include <stdexcept>

namespace vazod::host {

HostDatabase::HostDatabase(const std::string &url) {
    if (vazod_dbe_connect(url.c_str(), &conn_) != VAZOD_DBE_OK) {
        const std::string message = vazod_dbe_last_error(conn_);
        vazod_dbe_disconnect(conn_);
        conn_ = nullptr;
        throw std::runtime_error(url + ": " + message);
    }
}

HostDatabase::~HostDatabase() {
    vazod_dbe_disconnect(conn_);
}

void HostDatabase::SetCompany(const std::string &company) {
    static const char *const kNames[] = {"empresa"};
    const char *const values[] = {company.c_str()};
    if (vazod_dbe_exec_params(conn_, "BEGIN VAZOD.RIV_AVOZE.SET_EMPRESA(:empresa); END;", 1, kNames,
                              values) != VAZOD_DBE_OK)
        throw std::runtime_error("company " + company + ": " + vazod_dbe_last_error(conn_));
}

void HostDatabase::WriteSessionRows(const std::vector<SessionParam> &params) {
    static const char *const kInsert = "insert into vazod.vazod_session (name, c_value, n_value) "
                                       "values (:name, :c_value, :n_value)";
    static const char *const kNames[] = {"name", "c_value", "n_value"};
    int position = 0;
    for (const SessionParam &p : params) {
        const std::string name = "*BDE*" + p.name;
        const std::string number = std::to_string(++position);
        const char *const values[] = {name.c_str(), p.value.c_str(), number.c_str()};
        if (vazod_dbe_exec_params(conn_, kInsert, 3, kNames, values) != VAZOD_DBE_OK)
            throw std::runtime_error("session row " + name + ": " + vazod_dbe_last_error(conn_));
    }
}

} // namespace vazod::host
