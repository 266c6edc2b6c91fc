// Keeps the library buildable until its first procedures arrive.
namespace clinora { int stockmod_linked = 1; }
