// A library that calls into one that should come after it.
namespace kb {

void answerFromAbove();
void askAbove() { answerFromAbove(); }

} // namespace kb
