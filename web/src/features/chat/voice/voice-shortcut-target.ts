// One key press, one composer: with a thread panel open beside its conversation, a voice shortcut
// acts in the composer that holds the focus, else in the one mounted first (the conversation's).
const composers: HTMLElement[] = []

export function registerVoiceComposer(root: HTMLElement): () => void {
  composers.push(root)
  return () => {
    const at = composers.indexOf(root)
    if (at >= 0) composers.splice(at, 1)
  }
}

export function isVoiceShortcutTarget(root: HTMLElement): boolean {
  const focused = composers.find((composer) => composer.contains(document.activeElement))
  return (focused ?? composers[0]) === root
}
