// Keeps the library buildable until its first procedures arrive.
namespace clinora { int coremod_linked = 1; }
