#include "metadata_walk.h"

// Arguments are ignored: the program always reports the file it was built for.
int main() { return WalkMetadata(kInputPath); }
