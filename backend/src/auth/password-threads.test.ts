import { describe, expect, it } from 'vitest'
import { passwordThreadsEach } from './password-threads'

describe('hashing threads per server process', () => {
  it.each([
    { name: 'one process leaves its two cores and the clients’ one', processes: 1, cores: 8, each: 5 },
    { name: 'a small machine still hashes', processes: 1, cores: 2, each: 1 },
    { name: 'one process per core still hashes in each', processes: 8, cores: 8, each: 1 },
    { name: 'a configured number is shared out', processes: 2, cores: 8, configured: '6', each: 3 },
    {
      name: 'a configured number below the processes still gives one each',
      processes: 4,
      cores: 8,
      configured: '2',
      each: 1,
    },
    {
      name: 'a configured number that is no number is ignored',
      processes: 1,
      cores: 16,
      configured: 'many',
      each: 13,
    },
  ])('$name', ({ processes, cores, configured, each }) => {
    expect(passwordThreadsEach(processes, { cores, configured })).toBe(each)
  })
})
