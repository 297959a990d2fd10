# System libraries, all from Debian packages (scripts/packages.txt).
find_package(PkgConfig REQUIRED)
pkg_check_modules(PLIST REQUIRED IMPORTED_TARGET libplist-2.0)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(GLES2 IMPORTED_TARGET glesv2)
pkg_check_modules(EGL IMPORTED_TARGET egl)
pkg_check_modules(SDL2 IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER IMPORTED_TARGET SDL2_mixer)
find_package(box2d CONFIG)
find_package(Threads REQUIRED)
if(BRINEFALL_TESTS)
  find_package(GTest REQUIRED)
endif()

# The JDK that provides javac on PATH (Debian's openjdk-17) also provides the JNI headers and
# libjvm. Debian has no default-java link without default-jdk, and FindJNI may otherwise
# settle on another JDK in /usr/lib/jvm.
if(NOT DEFINED ENV{JAVA_HOME})
  find_program(BRINEFALL_JAVAC javac)
  if(BRINEFALL_JAVAC)
    file(REAL_PATH "${BRINEFALL_JAVAC}" javac_path)
    get_filename_component(jdk_bin "${javac_path}" DIRECTORY)
    get_filename_component(jdk_home "${jdk_bin}" DIRECTORY)
    set(ENV{JAVA_HOME} "${jdk_home}")
  endif()
endif()
find_package(JNI REQUIRED COMPONENTS JVM)
find_package(Java COMPONENTS Development)
