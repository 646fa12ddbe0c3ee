// What cairo's configure script would have found: x86-64, one thread.
#define CAIRO_NO_MUTEX 1
#define HAVE_STDINT_H 1
#define HAVE_UINT64_T 1
#define HAVE___UINT128_T 1
#define HAVE_CXX11_ATOMIC_PRIMITIVES 1
#define SIZEOF_INT 4
#define SIZEOF_LONG 8
#define SIZEOF_LONG_LONG 8
#define SIZEOF_SIZE_T 8
#define SIZEOF_VOID_P 8
