#pragma once

// System libraries that only some work of the program calls (the PostgreSQL client, the workbook and zip libraries,
// the Paradox library) are loaded when one of their functions is first called, not at every start: linked, they and
// the libraries they bring (TLS, Kerberos, LDAP, crypto, GSF) were mapped and relocated before the first window, a
// fifth of the start's instructions. Each function the program calls is defined here with the library's own prototype
// (a mismatch with the header does not compile) and calls the library's function, found on its first call.

namespace lazyLibrary {

// The function symbol of the shared library soname, loaded once; a library or function that is missing ends the
// program with a message naming it, as the loader did at start when the library was linked.
void* resolve(const char* soname, const char* symbol);

} // namespace lazyLibrary

#define QC_LAZY_FUNCTION(soname, ret, name, params, args)                                                              \
    extern "C" ret name params                                                                                         \
    {                                                                                                                  \
        static const auto fn = reinterpret_cast<decltype(&name)>(lazyLibrary::resolve(soname, #name));                 \
        return fn args;                                                                                                \
    }
