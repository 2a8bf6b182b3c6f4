import { twMerge } from 'tailwind-merge'
import { afterEach, describe, expect, it, vi } from 'vitest'

vi.mock('tailwind-merge', async (importOriginal) => {
  const actual = await importOriginal<typeof import('tailwind-merge')>()
  return { ...actual, twMerge: vi.fn(actual.twMerge) }
})

const merge = vi.mocked(twMerge)
const freshModule = async () => {
  vi.resetModules()
  return import('./class-merges')
}

/** The element a build would write after drawing these class lists. */
async function builtElement(lists: string[]): Promise<string> {
  const { mergeClasses, recordClassMerges, classMergesElement } = await freshModule()
  const merges = recordClassMerges()
  for (const list of lists) mergeClasses(list)
  return classMergesElement(merges)
}

afterEach(() => {
  document.head.innerHTML = ''
})

describe('class merges carried by the page', () => {
  const drawn = ['p-2 p-4', 'bg-primary text-sm bg-destructive', "content-['</script>'] p-1 p-3"]

  it('resolves the lists the build drew without the merging table, and any other list with it', async () => {
    document.head.innerHTML = await builtElement(drawn)
    const { mergeClasses } = await freshModule()
    merge.mockClear()
    expect(drawn.map(mergeClasses)).toEqual(['p-4', 'text-sm bg-destructive', "content-['</script>'] p-3"])
    expect(merge).not.toHaveBeenCalled()
    expect(mergeClasses('m-1 m-2')).toBe('m-2')
    expect(merge).toHaveBeenCalledWith('m-1 m-2')
  })

  it.each([
    ['no table', ''],
    ['an unreadable table', '<script type="application/json" data-class-merges>{"p-2 p-4": </script>'],
    ['a table of other values', '<script type="application/json" data-class-merges>{"p-2 p-4": 1}</script>'],
  ])('merges every list itself on a page with %s', async (_name, head) => {
    document.head.innerHTML = head
    const { mergeClasses } = await freshModule()
    expect(mergeClasses('p-2 p-4')).toBe('p-4')
  })
})
