// Keeps the library buildable until its first procedures arrive.
namespace clinora { int bankmod_linked = 1; }
