export function ready(){return typeof window.__SHELL_INTERNALS__!=="undefined"}
