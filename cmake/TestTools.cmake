# What the tests need. Each is required: a test whose tool is missing would otherwise drop out of
# CTest without a word. `scripts/setup --test` installs them all.
find_package(GTest)
if(NOT GTest_FOUND)
  message(FATAL_ERROR "GoogleTest is missing: install libgtest-dev and libgmock-dev (scripts/setup --test), or configure with -DTAVOLIN_TESTING=OFF")
endif()
if(TAVOLIN_BENCHMARKS)
  find_package(benchmark)
  if(NOT benchmark_FOUND)
    message(FATAL_ERROR "Google Benchmark is missing: install libbenchmark-dev (scripts/setup --test)")
  endif()
endif()

# tavolin_require_program(VARIABLE PROGRAM PACKAGE): VARIABLE := the program's path, or the
# configuration stops naming the Debian package that brings it.
function(tavolin_require_program variable program package)
  find_program(${variable} ${program})
  if(NOT ${variable})
    message(FATAL_ERROR "${program} is missing: install the Debian package ${package} (scripts/setup --test), or configure with -DTAVOLIN_TESTING=OFF")
  endif()
endfunction()

tavolin_require_program(XVFB_RUN xvfb-run xvfb)
tavolin_require_program(TAVOLIN_XDOTOOL xdotool xdotool)
tavolin_require_program(TAVOLIN_OPENBOX openbox openbox)  # fullscreen needs a window manager
tavolin_require_program(TAVOLIN_CLANG clang clang)
tavolin_require_program(TAVOLIN_STRACE strace strace)
tavolin_require_program(TAVOLIN_CLANGXX clang++ clang)
