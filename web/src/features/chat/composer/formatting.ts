/** A text with its selection, as the text box holds them. */
export interface Edit {
  text: string
  start: number
  end: number
}

/** Wraps the selection in the marker, or takes the marker away when it already stands around it. */
export function toggleWrap({ text, start, end }: Edit, marker: string): Edit {
  const n = marker.length
  if (start >= n && text.slice(start - n, start) === marker && text.slice(end, end + n) === marker) {
    return {
      text: text.slice(0, start - n) + text.slice(start, end) + text.slice(end + n),
      start: start - n,
      end: end - n,
    }
  }
  return {
    text: text.slice(0, start) + marker + text.slice(start, end) + marker + text.slice(end),
    start: start + n,
    end: end + n,
  }
}

export const toggleBold = (edit: Edit) => toggleWrap(edit, '**')
export const toggleItalic = (edit: Edit) => toggleWrap(edit, '*')

export function insertLink({ text, start, end }: Edit): Edit {
  const selected = text.slice(start, end)
  const head = text.slice(0, start)
  const tail = text.slice(end)
  if (/^https?:\/\//.test(selected)) {
    return { text: `${head}[link](${selected})${tail}`, start: start + 1, end: start + 5 }
  }
  if (selected) {
    const at = start + selected.length + 3
    return { text: `${head}[${selected}](url)${tail}`, start: at, end: at + 3 }
  }
  return { text: `${head}[text](url)${tail}`, start: start + 1, end: start + 5 }
}

export function toggleQuote({ text, start, end }: Edit): Edit {
  const lineStart = text.lastIndexOf('\n', start - 1) + 1
  if (text.startsWith('> ', lineStart)) {
    const shift = (at: number) => (at >= lineStart + 2 ? at - 2 : Math.max(lineStart, at - (at - lineStart)))
    return {
      text: text.slice(0, lineStart) + text.slice(lineStart + 2),
      start: shift(start),
      end: shift(end),
    }
  }
  const selected = text.slice(start, end)
  if (selected.includes('\n')) {
    const quoted = selected
      .split('\n')
      .map((line) => `> ${line}`)
      .join('\n')
    return { text: text.slice(0, start) + quoted + text.slice(end), start, end: start + quoted.length }
  }
  return { text: `${text.slice(0, lineStart)}> ${text.slice(lineStart)}`, start: start + 2, end: end + 2 }
}
