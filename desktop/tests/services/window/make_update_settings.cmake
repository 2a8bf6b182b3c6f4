# Makes the update window test's own key pair and the build settings its program is built with:
# the backend address of the test's own backend and that public key.
# Inputs: DIR (output folder), BACKEND_URL, PUBLISHABLE_KEY.
file(MAKE_DIRECTORY "${DIR}")
if(NOT EXISTS "${DIR}/update.key")
  execute_process(COMMAND minisign -G -W -f -p "${DIR}/update.pub" -s "${DIR}/update.key"
                  OUTPUT_QUIET RESULT_VARIABLE made)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "minisign could not make the test key pair")
  endif()
endif()
execute_process(COMMAND base64 -w0 "${DIR}/update.pub" OUTPUT_VARIABLE public_key
                RESULT_VARIABLE encoded)
if(NOT encoded EQUAL 0)
  message(FATAL_ERROR "cannot encode the test public key")
endif()
file(WRITE "${DIR}/build_settings.h.tmp" "#pragma once
namespace tarmelo::app::build_settings {
inline constexpr const char *backend_url = \"${BACKEND_URL}\";
inline constexpr const char *publishable_key = \"${PUBLISHABLE_KEY}\";
inline constexpr const char *update_public_key = \"${public_key}\";
inline constexpr const char *dev_url = \"\";
}
")
file(COPY_FILE "${DIR}/build_settings.h.tmp" "${DIR}/build_settings.h" ONLY_IF_DIFFERENT)
