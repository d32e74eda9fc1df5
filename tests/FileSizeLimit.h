// Files this process writes may not grow beyond a few kilobytes while one of
// these lives, as on a full disk or past a quota; the old limit comes back
// when it goes. (The atomic writer ignores the kernel's SIGXFSZ itself.)
#pragma once

#include <sys/resource.h>

class TFileSizeLimit
{
public:
    explicit TFileSizeLimit(rlim_t Bytes = 4096)
    {
        if (getrlimit(RLIMIT_FSIZE, &FSaved) != 0) return;
        rlimit Small = FSaved;
        Small.rlim_cur = Bytes;
        FSet = setrlimit(RLIMIT_FSIZE, &Small) == 0;
    }
    ~TFileSizeLimit()
    {
        if (FSet) setrlimit(RLIMIT_FSIZE, &FSaved);
    }
    TFileSizeLimit(const TFileSizeLimit &) = delete;
    TFileSizeLimit &operator=(const TFileSizeLimit &) = delete;

    // Whether the limit is in force.
    bool Set() const { return FSet; }

private:
    rlimit FSaved = {};
    bool FSet = false;
};
