#pragma once
// Set-up steps of a benchmark that must work: a failure stops the run with
// the driver's text rather than timing a broken table.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "qm/db/status.h"

inline void must(const qm::db::Status& st, std::string_view what) {
    if (st) return;
    std::fprintf(stderr, "%.*s: %s\n", int(what.size()), what.data(), st.text.c_str());
    std::abort();
}
