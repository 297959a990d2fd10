/*
 * Reads the three property lists while a LogCapture is alive, then keeps its lines for
 * complaints() to return.
 */
#include "config_files.h"

#include "tests/support/LogCapture.h"

ConfigFiles::ConfigFiles() {
    LogCapture log;
    gameInfo = engine::PlistDictionary::createWithFile("GameInfo.plist");
    imagesInfo = engine::PlistDictionary::createWithFile("ImagesInfo.plist");
    soundsInfo = engine::PlistDictionary::createWithFile("SoundsInfo.plist");
    logLines = log.lines;
}
