# The sanitizers' run-time options, sourced by scripts/sanitize.sh and
# scripts/soak.sh. halt_on_error: the first report ends the run, so it cannot
# pass unseen. Leaks are checked at exit; the suppressions name only leaks
# inside fontconfig and other system libraries (see the file).
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0:strict_init_order=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$root/scripts/sanitize-leaks.supp:print_suppressions=0
export QT_QPA_PLATFORM=offscreen
