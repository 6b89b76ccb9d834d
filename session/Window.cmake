# Window sources of the expression line and evaluation session; included by
# shell/CMakeLists.txt into quillar_window.
target_sources(quillar_window PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ExpressionLine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Evaluation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EvaluationCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HistoryList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LineEditing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListDrag.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsSwitches.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FunctionCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RadixCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReferenceLists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SessionBindings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FunctionBindings.cpp
)
target_link_libraries(quillar_window PUBLIC quillar_session)
