// Keeps the library buildable until its first procedures arrive.
namespace clinora { int recvmod_linked = 1; }
