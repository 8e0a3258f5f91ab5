#pragma once
// A full disk for the rest of this process: no file it writes may grow past `bytes`, and writes that
// would go further fail (as ENOSPC would) instead of stopping the process. For the child process of a
// death test.

#include <sys/resource.h>

#include <csignal>

inline void FillTheDiskAt(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
}
