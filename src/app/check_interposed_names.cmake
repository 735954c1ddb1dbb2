# Checks, after the link of a program that takes the exit hooks and the ending's memory
# (src/app/exit_hooks.h, src/app/ending_memory.h), that its dynamic symbol table defines each name
# they take from the C library: only then do the libraries' calls to them reach the program's own
# in place of the C library's. A program linked statically, or with the names
# hidden, fails the check and is removed, so that no build leaves it to run and the next build
# links it again.
#   cmake -DPROGRAM=<program> -DNM=<nm> -P check_interposed_names.cmake
foreach(variable PROGRAM NM)
  if(NOT ${variable})
    message(FATAL_ERROR "check_interposed_names.cmake: ${variable} is not given.")
  endif()
endforeach()
execute_process(COMMAND "${NM}" -D --defined-only "${PROGRAM}"
                OUTPUT_VARIABLE symbols ERROR_VARIABLE nm_errors)
set(missing "")
foreach(name exit quick_exit __cxa_atexit on_exit malloc free calloc realloc memalign aligned_alloc
             posix_memalign)
  if(NOT "\n${symbols}\n" MATCHES "\n[0-9a-fA-F]* *[A-Za-z] ${name}\n")
    list(APPEND missing ${name})
  endif()
endforeach()
if(missing)
  list(JOIN missing ", " missing_text)
  file(REMOVE "${PROGRAM}")
  message(FATAL_ERROR
    "${PROGRAM} does not export ${missing_text} from its dynamic symbol table, so the C "
    "library's would run in place of the program's own exit hooks and ending memory. They need "
    "glibc, a program linked dynamically (no -static or -static-pie) and their definitions "
    "exported (no -fvisibility=hidden, -Wl,--exclude-libs or version script that hides them): "
    "see src/app/exit_hooks.h. The program was removed. ${nm_errors}")
endif()
