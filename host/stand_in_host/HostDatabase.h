#pragma once
// The host's own connection, opened through the engine's C API, and the session
// rows it hands the plug-in before DBSync.

#include <string>
#include <vector>

#include "HostOptions.h"
#include "vazod/dbe.h"

namespace vazod::host {

class HostDatabase {
  public:
    // Opens `url`; raises std::runtime_error with the database's message.
    explicit HostDatabase(const std::string &url);
    ~HostDatabase();
    HostDatabase(const HostDatabase &) = delete;
    HostDatabase &operator=(const HostDatabase &) = delete;

    // The engine handle DBSync adopts.
    vazod_dbe_conn *Handle() const { return conn_; }

    // The company the host's session works for (VAZOD.RIV_AVOZE.SET_EMPRESA), the way
    // the host system sets it when the user logs in.
    void SetCompany(const std::string &company);

    // One row per parameter: name "*BDE*" + NAME, c_value VALUE, n_value its
    // position from 1. Values are bound, never written into the statement.
    void WriteSessionRows(const std::vector<SessionParam> &params);

  private:
    vazod_dbe_conn *conn_ = nullptr;
};

} // namespace vazod::host
