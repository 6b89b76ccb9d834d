# Window sources of the complex-number panel; included by shell/CMakeLists.txt
# into quillar_window.
target_sources(quillar_window PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ComplexPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ComplexBindings.cpp
)
target_link_libraries(quillar_window PUBLIC quillar_complex)
