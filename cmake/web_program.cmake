# ta_add_web_program(<name> <main source> <dialog library>): a windows program
# for the browser, its <name>.js and <name>.wasm in the pages folder beside its
# page (made from desktop/web/page/program.html.in).
function(ta_add_web_program name main dialogs)
  add_executable(${name} ${main})
  target_link_libraries(${name} PRIVATE ${dialogs} ta_web_page)
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${TA_WEB_PAGES_DIR}"
    LINK_DEPENDS "${TA_WEB_LINK_DEPENDS}")
endfunction()
