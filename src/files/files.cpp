// The configuration reader and the two writers live here.
