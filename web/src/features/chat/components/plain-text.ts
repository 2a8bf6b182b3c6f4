/**
 * Whether a message is one line of plain words that markdown would draw as one paragraph of the
 * same text, so it can be drawn without parsing. Anything that could start a list, quote, heading,
 * code, link, address, entity, emphasis, table or mention takes the markdown path.
 */
export function isPlainText(content: string): boolean {
  return PLAIN_LINE.test(content) && !LIST_START.test(content) && !/www\./i.test(content)
}

const PLAIN_LINE = /^[\p{L}\p{M}\p{N}][\p{L}\p{M}\p{N} ,.;!?'"()/%-]*$/u
const LIST_START = /^\p{N}+[.)]/u
