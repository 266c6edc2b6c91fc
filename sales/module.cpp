// Keeps the library buildable until its first procedures arrive.
namespace clinora { int salesmod_linked = 1; }
