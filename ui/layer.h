// Every toolkit header includes this. The calculation libraries are compiled
// with TAVIRONA_CALCULATIONS: they draw nothing, so they may include no
// toolkit header, and one that does stops the build here.
#pragma once

#ifdef TAVIRONA_CALCULATIONS
#error "a calculation includes a ui/ header; calculations take inputs and return results, screens draw"
#endif
