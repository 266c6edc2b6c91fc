// Keeps the library buildable until its first procedures arrive.
namespace clinora { int postmod_linked = 1; }
