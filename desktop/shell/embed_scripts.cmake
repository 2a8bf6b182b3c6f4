# Writes the page scripts into a C++ source as raw string literals (run at build time).
# Inputs: OUTPUT, BRIDGE, SCRIPTS (the global-interface scripts, in injection order).
file(READ "${BRIDGE}" bridge)
set(body "#include \"shell/shell_scripts.h\"\n\nnamespace tarmelo::shell {\n\n")
string(APPEND body "std::string_view bridge_script_template() {\n  return R\"__shell_js__(${bridge})__shell_js__\";\n}\n\n")
string(APPEND body "std::vector<std::string> global_api_scripts() {\n  return {\n")
foreach(script ${SCRIPTS})
  file(READ "${script}" text)
  string(APPEND body "      R\"__shell_js__(${text})__shell_js__\",\n")
endforeach()
string(APPEND body "  };\n}\n\n} // namespace tarmelo::shell\n")
file(WRITE "${OUTPUT}.tmp" "${body}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
