// Keeps the library buildable until its first procedures arrive.
namespace clinora { int batchmod_linked = 1; }
