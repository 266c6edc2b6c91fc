// Keeps the library buildable until its first procedures arrive.
namespace clinora { int scalemod_linked = 1; }
