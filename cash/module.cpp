// Keeps the library buildable until its first procedures arrive.
namespace clinora { int tillmod_linked = 1; }
