#pragma once

namespace engine {

// Forgets every sprite frame, font and texture loaded so far.
void dropLoadedAssets();

// Ends every scene (the director's reset) and empties the caches: what a host does as it
// exits, so that nothing the engine made is left behind. The application object, which the
// host made, is the host's to end.
void tearDownEngine();

}  // namespace engine
