# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DBENCH=<quorvine-bench> -DSTORE=<directory> -P SmokeCheck.cmake
# Runs the bench in smoke mode and fails unless it succeeds and prints each
# figure line, NAME VALUE; then the same for the million figures, on a small
# store of the million store's proportions (STORE-million). The store is made anew each time, so that the
# generation runs too and a store of an older generator is never in the way.
file(REMOVE_RECURSE ${STORE})
execute_process(COMMAND ${BENCH} --smoke ${STORE}
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
message("${output}${errors}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "quorvine-bench --smoke exited with ${result}")
endif()
foreach(name scan_vs_baseline search_vs_baseline scan_parallel_vs_baseline
             search_parallel_vs_baseline scan_vs_parallel_read search_vs_parallel_read
             scan_peak_rss_mib scan_peak_rss_3gib_mib bytes_per_entry blocks_per_entry
             viewer_open_1mib_ms
             viewer_open_10mib_ms viewer_scroll_10mib_max_ms viewer_open_10mib_one_line_ms
             viewer_scroll_10mib_one_line_max_ms browser_open_vs_baseline
             expand_correspondent_ms expand_largest_group_ms collapse_largest_group_ms
             list_scroll_max_ms select_step_max_ms mark_10000_ms mark_all_100000_ms bytes_per_line
             delete_1000_ms archive_1000_ms
             archive_vs_link_loop mbox_export_vs_read thunderbird_export_vs_read)
  if(NOT output MATCHES "(^|\n)${name} [0-9]+(\\.[0-9]+)?\n")
    message(FATAL_ERROR "quorvine-bench --smoke printed no line '${name} VALUE'")
  endif()
endforeach()
# A cold figure is printed, or a `#` line says why it is not: the store may
# lie where its pages cannot leave the page cache (tmpfs).
foreach(name cold_browser_open_vs_parallel_read)
  if(NOT output MATCHES "(^|\n)(${name} [0-9]+(\\.[0-9]+)?|# ${name}: not measured: [^\n]+)\n")
    message(FATAL_ERROR "quorvine-bench --smoke printed neither '${name} VALUE' nor why not")
  endif()
endforeach()
# Taken where Dovecot runs; elsewhere the line says why not.
if(NOT output MATCHES "(^|\n)imap_upload_vs_maildir_export ([0-9]+(\\.[0-9]+)?|not measured: [^\n]+)\n")
  message(FATAL_ERROR "quorvine-bench --smoke printed no line 'imap_upload_vs_maildir_export VALUE'")
endif()

file(REMOVE_RECURSE ${STORE}-million)
execute_process(COMMAND ${BENCH} --smoke --messages 1000000 ${STORE}-million
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
message("${output}${errors}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "quorvine-bench --smoke --messages 1000000 exited with ${result}")
endif()
foreach(name million_browser_open_vs_loop million_browser_open_vs_parallel_read
             million_expand_largest_group_ms million_collapse_largest_group_ms
             million_select_step_max_ms
             million_delete_10000_vs_loop million_peak_rss_mib)
  if(NOT output MATCHES "(^|\n)${name} [0-9]+(\\.[0-9]+)?\n")
    message(FATAL_ERROR "quorvine-bench --smoke --messages 1000000 printed no line '${name} VALUE'")
  endif()
endforeach()
set(name million_cold_browser_open_vs_parallel_read)
if(NOT output MATCHES "(^|\n)(${name} [0-9]+(\\.[0-9]+)?|# ${name}: not measured: [^\n]+)\n")
  message(FATAL_ERROR "quorvine-bench --smoke --messages 1000000 printed neither '${name} VALUE' nor why not")
endif()
