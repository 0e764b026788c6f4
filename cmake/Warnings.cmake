# SPDX-License-Identifier: GPL-3.0-or-later
# One place for the compiler warnings every target of the project gets.
function(quorvine_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(QUORVINE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
