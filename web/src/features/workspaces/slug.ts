export const SLUG_PATTERN = /^[a-z0-9]+(-[a-z0-9]+)*$/
export const SLUG_MIN_LENGTH = 2
export const SLUG_MAX_LENGTH = 30

export function isValidSlug(slug: string): boolean {
  return slug.length >= SLUG_MIN_LENGTH && slug.length <= SLUG_MAX_LENGTH && SLUG_PATTERN.test(slug)
}

// Accented letters keep their base letter ("É" gives "e") instead of vanishing with the rest.
function withoutAccents(text: string): string {
  return text.normalize('NFD').replace(/\p{M}/gu, '')
}

/** A slug made from a workspace name: "My Team!" gives "my-team", "Équipe Été" "equipe-ete". */
export function generateSlug(name: string): string {
  return withoutAccents(name)
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, '-')
    .replace(/^-+|-+$/g, '')
    .slice(0, SLUG_MAX_LENGTH)
    .replace(/-+$/, '')
}

/** What typing into the slug field keeps: lower case, only letters, digits and hyphens. */
export function cleanSlugInput(text: string): string {
  return withoutAccents(text)
    .toLowerCase()
    .replace(/[^a-z0-9-]/g, '')
}

export type SlugProblem =
  | { key: 'workspace.minCharacters'; count: number }
  | { key: 'workspace.maxCharacters'; count: number }
  | { key: 'workspace.mustStartWithLetterOrNumber' }
  | { key: 'workspace.mustEndWithLetterOrNumber' }
  | { key: 'workspace.noConsecutiveHyphens' }
  | { key: 'workspace.onlyLowercaseLettersNumbersHyphens' }

const LETTER_OR_DIGIT = /^[a-z0-9]$/

/** The first rule a non-empty slug breaks, or null for an empty or valid one. */
export function slugProblem(slug: string): SlugProblem | null {
  if (slug === '') return null
  if (slug.length < SLUG_MIN_LENGTH) return { key: 'workspace.minCharacters', count: SLUG_MIN_LENGTH }
  if (slug.length > SLUG_MAX_LENGTH) return { key: 'workspace.maxCharacters', count: SLUG_MAX_LENGTH }
  if (!LETTER_OR_DIGIT.test(slug.charAt(0))) return { key: 'workspace.mustStartWithLetterOrNumber' }
  if (!LETTER_OR_DIGIT.test(slug.charAt(slug.length - 1)))
    return { key: 'workspace.mustEndWithLetterOrNumber' }
  if (slug.includes('--')) return { key: 'workspace.noConsecutiveHyphens' }
  if (!/^[a-z0-9-]+$/.test(slug)) return { key: 'workspace.onlyLowercaseLettersNumbersHyphens' }
  return null
}
