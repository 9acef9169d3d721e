namespace kb {

void answerFromAbove() {}

} // namespace kb
