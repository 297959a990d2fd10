# The browser build's libraries: Box2D, libpng, zlib and libplist as scripts/build-web-deps.sh
# built them into BRINEFALL_WEB_DEPS, under the names the rest of the build links. WebGL is
# emscripten's own GL library, and the JNI types of the bridge come from the JDK's headers
# (nothing calls the JVM in the browser).
set(BRINEFALL_WEB_DEPS "" CACHE PATH "Prefix of the libraries built by scripts/build-web-deps.sh")
if(NOT EXISTS "${BRINEFALL_WEB_DEPS}/lib/libplist-2.0.a")
  message(FATAL_ERROR "BRINEFALL_WEB_DEPS (${BRINEFALL_WEB_DEPS}) holds no browser libraries: "
                      "run scripts/build-web-deps.sh first (scripts/build-web.sh does)")
endif()

function(brinefall_web_library name archive)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${BRINEFALL_WEB_DEPS}/include"
    INTERFACE_LINK_LIBRARIES "${archive};${ARGN}")
endfunction()

set(web_lib ${BRINEFALL_WEB_DEPS}/lib)
brinefall_web_library(PkgConfig::PLIST ${web_lib}/libplist-2.0.a)
# libpng names zlib only for static links of its own: linked here explicitly.
brinefall_web_library(PkgConfig::PNG ${web_lib}/libpng16.a ${web_lib}/libz.a)
brinefall_web_library(box2d::box2d ${web_lib}/libbox2d.a)
add_library(PkgConfig::GLES2 INTERFACE IMPORTED GLOBAL)

find_program(BRINEFALL_JAVAC javac REQUIRED NO_CMAKE_FIND_ROOT_PATH)
file(REAL_PATH "${BRINEFALL_JAVAC}" javac_path)
get_filename_component(jdk_home "${javac_path}/../.." ABSOLUTE)
add_library(JNI::JNI INTERFACE IMPORTED GLOBAL)
set_target_properties(JNI::JNI PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${jdk_home}/include;${jdk_home}/include/linux")
