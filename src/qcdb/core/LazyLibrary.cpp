/*
 * Opens shared libraries on demand and finds functions in them, keeping one handle per soname
 * under a mutex; a failure of either step ends the program.
 */
#include "qcdb/core/LazyLibrary.h"

#include <QtGlobal>

#include <dlfcn.h>

#include <map>
#include <mutex>
#include <string>

namespace lazyLibrary {

void* resolve(const char* soname, const char* symbol)
{
    static std::mutex guard;
    static std::map<std::string, void*> loaded; // stays loaded for the rest of the run
    std::lock_guard lock(guard);
    // The first request for a soname inserts a null handle, filled below through this reference.
    void*& handle = loaded[soname];
    if (!handle)
        handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        qFatal("라이브러리 %s 를 불러올 수 없습니다: %s", soname, ::dlerror());
    void* fn = ::dlsym(handle, symbol);
    if (!fn)
        qFatal("라이브러리 %s 에 %s 가 없습니다: %s", soname, symbol, ::dlerror());
    return fn;
}

} // namespace lazyLibrary
